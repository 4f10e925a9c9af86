import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MemoryRouter, useLocation } from "react-router";
import { TaskDetailsContext, type TaskDetails } from "../../cards/TaskDetailsProvider";
import { EnterpriseContext, type Enterprise } from "../../core/enterprise/enterpriseContext";
import { userEnterprisesQuery } from "../../core/enterprise/enterpriseQueries";
import type { InboxNotification } from "../../core/notifications/inbox/inboxNotification";
import { AuthProvider } from "../../core/session/AuthProvider";
import { Toaster, toast } from "../../kit/toast";
import { enterpriseValue } from "../../settings/testing";
import { answerApi, type AnswerTable, type ApiCall } from "../../test/apiAnswers";
import { ANA, signIn } from "../../test/session";
import { InboxPanel } from "./InboxPanel";
import { InboxPanelProvider, useInboxPanel } from "./InboxPanelProvider";

const ACME: Enterprise = { id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01", name: "Acme" };
const OTHER: Enterprise = { id: 9, uuid: "9d8e7f6a-5b4c-4d3e-8f2a-1b0c9d8e7f6a", name: "Outra" };

const CARD: InboxNotification = {
  id: 11,
  notification_type: "card",
  enterprise_id: ACME.id,
  card: { uuid: "c-uuid", title: "Proposta" },
  context: { type: "card_comment", title: "Novo comentário" },
  verified: false,
};
const CHAT: InboxNotification = { id: 12, notification_type: "chat", context: { type: "chat_mention", title: "Menção no chat" }, verified: false };
const READ: InboxNotification = { id: 13, notification_type: "environment", environment_id: 4, environment: { uuid: "env-4" }, context: { title: "Ambiente novo" }, verified: true };
const ELSEWHERE: InboxNotification = { ...CARD, id: 14, enterprise_id: OTHER.id, context: { title: "Em outra empresa" } };

const page = (data: InboxNotification[], current = 1, last = 1) => ({ data: { data, current_page: current, last_page: last } });

/** Inbox pages by number; the archived list by itself. */
function notifications(inbox: Record<string, InboxNotification[]>, lastPage = 1, archived: InboxNotification[] = []): AnswerTable {
  return {
    "GET /notifications": ({ query }) =>
      HttpResponse.json(query.status === "archived" ? page(archived) : page(inbox[query.page ?? "1"] ?? [], Number(query.page ?? 1), lastPage)),
  };
}

class FakeIntersectionObserver {
  static last: FakeIntersectionObserver | null = null;
  constructor(
    readonly callback: IntersectionObserverCallback,
    readonly options: IntersectionObserverInit,
  ) {
    FakeIntersectionObserver.last = this;
  }
  observe() {}
  disconnect() {}
  near() {
    this.callback([{ isIntersecting: true } as IntersectionObserverEntry], this as unknown as IntersectionObserver);
  }
}

function OpenOnMount() {
  const { open } = useInboxPanel();
  useEffect(open, [open]);
  return null;
}

function Location() {
  const { pathname, search } = useLocation();
  return <output data-testid="location">{pathname + search}</output>;
}

const memberships = (...enterprises: Enterprise[]) => enterprises.map((enterprise) => ({ enterprise_id: enterprise.id, enterprise }));

/** Opens the panel at `address`; the user's enterprise list is cached unless `cachedEnterprises` is false. */
function openPanel(routes: AnswerTable, address = `/c/${ACME.uuid}`, cachedEnterprises = true) {
  signIn();
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  if (cachedEnterprises) queryClient.setQueryData(userEnterprisesQuery(ANA.id).queryKey, memberships(ACME, OTHER));
  const calls = answerApi({ "GET /auth/me": () => HttpResponse.json(ANA), "GET /enterprise/invite-notification": () => HttpResponse.json({ invites: [] }), ...routes });
  const task = { openTask: vi.fn(), closeTask: vi.fn() };
  render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={[address]}>
        <AuthProvider>
          <EnterpriseContext.Provider value={enterpriseValue(ACME)}>
            <TaskDetailsContext.Provider value={task as unknown as TaskDetails}>
              <InboxPanelProvider>
                <OpenOnMount />
                <InboxPanel />
              </InboxPanelProvider>
            </TaskDetailsContext.Provider>
          </EnterpriseContext.Provider>
          <Location />
          <Toaster />
        </AuthProvider>
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return { calls, task };
}

const row = (title: string) => screen.findByRole("button", { name: title });
const reads = (calls: ApiCall[]) => calls.filter((call) => call.method === "POST" && call.path.endsWith("/verify")).map((call) => call.path);
const location = () => screen.getByTestId("location").textContent;

beforeEach(() => {
  vi.stubGlobal("IntersectionObserver", FakeIntersectionObserver);
});
afterEach(() => {
  vi.unstubAllGlobals();
  toast.dismiss();
});

describe("the inbox panel", () => {
  it("lists no chat items and badges the unread ones of the inbox", async () => {
    openPanel(notifications({ 1: [CARD, CHAT, READ] }));
    expect(await row("Novo comentário")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Ambiente novo" })).toBeInTheDocument();
    expect(screen.queryByText("Menção no chat")).toBeNull();
    expect(within(screen.getByRole("tab", { name: /Caixa de entrada/ })).getByText("1")).toBeInTheDocument();
  });

  it("opens a card of the current enterprise in place, then its details and its read mark", async () => {
    const { calls, task } = openPanel({ ...notifications({ 1: [CARD] }), "POST /notifications/11/verify": () => HttpResponse.json({}) }, `/c/${ACME.uuid}/e/env-1/k?tab=comments&open_subtask=5&view=2`);
    await userEvent.click(await row("Novo comentário"));
    expect(location()).toBe(`/c/${ACME.uuid}/e/env-1/k?view=2&open_task=c-uuid`);
    await waitFor(() => expect(task.openTask).toHaveBeenCalledWith("c-uuid", "Proposta"));
    expect(task.closeTask).not.toHaveBeenCalled();
    await waitFor(() => expect(reads(calls)).toEqual(["/notifications/11/verify"]));
  });

  it("shows the error toast and the dashboard for a card of another enterprise without an environment", async () => {
    const { calls } = openPanel({ ...notifications({ 1: [ELSEWHERE] }), "POST /notifications/14/verify": () => HttpResponse.json({}) });
    await userEvent.click(await row("Em outra empresa"));
    expect(await screen.findByText("Não foi possível abrir esta tarefa")).toBeInTheDocument();
    expect(location()).toBe(`/c/${OTHER.uuid}`);
    await waitFor(() => expect(reads(calls)).toEqual(["/notifications/14/verify"]));
  });

  it("sends no read mark for an item already read", async () => {
    const { calls, task } = openPanel({ ...notifications({ 1: [READ, CARD] }), "POST /notifications/11/verify": () => HttpResponse.json({}) });
    await userEvent.click(await row("Ambiente novo"));
    expect(location()).toBe(`/c/${ACME.uuid}/e/env-4/k`);
    expect(task.closeTask).toHaveBeenCalled();
    await userEvent.click(await row("Novo comentário"));
    await waitFor(() => expect(reads(calls)).toEqual(["/notifications/11/verify"]));
  });

  it("asks for the archived list only once its tab opens", async () => {
    const { calls } = openPanel(notifications({ 1: [CARD] }, 1, [{ ...READ, id: 20, context: { title: "Arquivada" } }]));
    await row("Novo comentário");
    const archivedCalls = () => calls.filter((call) => call.query.status === "archived");
    expect(archivedCalls()).toEqual([]);
    await userEvent.click(screen.getByRole("tab", { name: "Arquivado" }));
    expect(await row("Arquivada")).toBeInTheDocument();
    expect(archivedCalls()).toHaveLength(1);
  });

  it("loads the next page when the marker nears the list's own scroll area", async () => {
    const { calls } = openPanel(notifications({ 1: [CARD], 2: [{ ...READ, context: { title: "Da página 2" } }] }, 2));
    await row("Novo comentário");
    const observer = FakeIntersectionObserver.last;
    expect(observer?.options).toEqual({ root: document.querySelector("[data-slot=inbox-scroll-area]"), rootMargin: "200px" });
    act(() => observer?.near());
    expect(await row("Da página 2")).toBeInTheDocument();
    expect(calls.filter((call) => call.path === "/notifications" && call.query.status === "inbox").map((call) => call.query.page)).toEqual(["1", "2"]);
  });

  it("turns off accept and refuse of an invitation while either runs", async () => {
    let answer: (response: Response) => void = () => undefined;
    openPanel({
      ...notifications({ 1: [] }),
      "GET /enterprise/invite-notification": () => HttpResponse.json({ invites: [{ id: 1, enterprise_id: OTHER.id, enterprise_name: "Outra", created_at: "2026-03-04T10:00:00Z" }] }),
      "POST /enterprise/accept-invite": () => new Promise<Response>((resolve) => (answer = resolve)),
    });
    const accept = await screen.findByRole("button", { name: "Aceitar" });
    expect(screen.getByText("Enviado 04/03/2026")).toBeInTheDocument();
    await userEvent.click(accept);
    await waitFor(() => expect(accept).toBeDisabled());
    expect(screen.getByRole("button", { name: "Recusar" })).toBeDisabled();
    answer(HttpResponse.json({}));
    await waitFor(() => expect(screen.getByRole("button", { name: "Recusar" })).toBeEnabled());
  });
});

describe("a card notification whose enterprise list is not loaded yet", () => {
  const ENVIRONMENT = "7e6d5c4b-3a29-4180-9f7e-6d5c4b3a2918";
  const listAnswer = () => HttpResponse.json({ enterprise_pivot: memberships(ACME, OTHER) });
  const listRefused = () => HttpResponse.json({ message: "falhou" }, { status: 500 });

  it.each([
    ["of another enterprise with an environment opens in it", OTHER.id, { uuid: ENVIRONMENT }, listAnswer, `/c/${OTHER.uuid}/e/${ENVIRONMENT}/k?task_id=c-uuid`, false],
    ["of another enterprise without an environment opens its dashboard with the error toast", OTHER.id, null, listAnswer, `/c/${OTHER.uuid}`, true],
    ["of an enterprise not among the user's stays with the error toast", 77, { uuid: ENVIRONMENT }, listAnswer, `/c/${ACME.uuid}`, true],
    ["opens in place when the list cannot be loaded", OTHER.id, { uuid: ENVIRONMENT }, listRefused, `/c/${ACME.uuid}?open_task=c-uuid`, false],
  ])("%s", async (_case, enterpriseId, environment, list, address, toasted) => {
    const item: InboxNotification = { ...ELSEWHERE, enterprise_id: enterpriseId, environment };
    const { calls } = openPanel(
      { ...notifications({ 1: [item] }), [`GET /user/access/enterprise/${ANA.id}`]: list, "POST /notifications/14/verify": () => HttpResponse.json({}) },
      `/c/${ACME.uuid}`,
      false,
    );
    await userEvent.click(await row("Em outra empresa"));
    await waitFor(() => expect(location()).toBe(address));
    expect(calls.filter((call) => call.path === `/user/access/enterprise/${ANA.id}`)).toHaveLength(1);
    await waitFor(() => expect(reads(calls)).toEqual(["/notifications/14/verify"]));
    expect(screen.queryByText("Não foi possível abrir esta tarefa") !== null).toBe(toasted);
  });
});
