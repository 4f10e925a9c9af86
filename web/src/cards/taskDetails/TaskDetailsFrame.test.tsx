import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setReportSink, type ErrorReport } from "../../core/errorReportingScope";
import { queryKeys } from "../../core/query/queryKeys";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { readCardDetailFromLocal } from "../../offline/localReaders";
import { offlineDb } from "../../offline/offlineDb";
import { listOpenActions } from "../../offline/queue/actionStore";
import { runQueue } from "../../offline/queue/runQueue";
import type { CardDetail } from "../cardRecords";
import { TaskDetailsFrame } from "./TaskDetailsFrame";
import { cardOf, detailAnswer, renderTaskDetails, VENDAS } from "./taskDetailsTesting";
import type { TaskTabInputs } from "./taskTabs";

// The subtasks tab fails to render; the checklists tab shows what it was given.
vi.mock("../subtasks/SubtaskList", () => ({
  default: () => {
    throw new Error("subtask list broke");
  },
}));
const checklistInputs = vi.hoisted(() => [] as unknown[]);
vi.mock("../checklists/TaskChecklist", () => ({
  default: (inputs: unknown) => {
    checklistInputs.push(inputs);
    return <section data-tab="checklists" />;
  },
}));

beforeEach(async () => {
  await clearOfflineStore();
});

afterEach(() => runQueue());

const CARD = cardOf(1, { title: "Proposta" });
const patches = (calls: { method: string; path: string; body: unknown }[]) => calls.filter((call) => call.method === "PATCH" && call.path === "/card/1");

async function openCard(routes = {}, card = CARD, environment = VENDAS) {
  const frame = renderTaskDetails({ environment, routes: { [`GET /card/${card.uuid}`]: detailAnswer(card), ...routes }, children: <TaskDetailsFrame /> });
  act(() => frame.steering.details.openTask(card.uuid));
  await screen.findByRole("heading", { name: card.title });
  return frame;
}

async function rename(typed: string) {
  const user = userEvent.setup();
  await user.click(screen.getByRole("heading"));
  const box = screen.getByRole("textbox", { name: "Nome" });
  await user.clear(box);
  if (typed) await user.type(box, typed);
  fireEvent.blur(box);
}

describe("the title of the shown card", () => {
  it("puts an emptied title back and sends nothing", async () => {
    const { calls } = await openCard();
    await rename("   ");
    expect(screen.getByRole("heading", { name: "Proposta" })).toBeInTheDocument();
    expect(patches(calls)).toEqual([]);
  });

  it("shows a new title at once, saves it as the card's name and keeps the server's card", async () => {
    const { calls, queryClient } = await openCard({
      "PATCH /card/1": () => HttpResponse.json({ card: { ...CARD, title: "Proposta final" } }),
    });
    await rename("Proposta final");
    expect(screen.getByRole("heading", { name: "Proposta final" })).toBeInTheDocument();
    await waitFor(() => expect(patches(calls)).toHaveLength(1));
    expect(patches(calls)[0].body).toMatchObject({ title: "Proposta final", user_id: 1 });
    await waitFor(() => expect(queryClient.getQueryData<CardDetail>(queryKeys.cardDataV2(CARD.uuid))?.card.title).toBe("Proposta final"));
  });

  it("puts the old title back everywhere when the save is refused", async () => {
    const { calls, queryClient } = await openCard({
      "PATCH /card/1": () => HttpResponse.json({ message: "Somente leitura." }, { status: 403 }),
    });
    await rename("Outro nome");
    await waitFor(() => expect(patches(calls)).toHaveLength(1));
    expect(await screen.findByRole("heading", { name: "Proposta" })).toBeInTheDocument();
    expect(queryClient.getQueryData<CardDetail>(queryKeys.cardDataV2(CARD.uuid))?.card.title).toBe("Proposta");
  });

  it.each([
    ["forbidden", 403],
    ["failing on the server", 500],
  ])("keeps the old title in the offline store when the save is %s, so a reload shows it", async (_case, status) => {
    const { calls } = await openCard({
      "PATCH /card/1": () => HttpResponse.json({ message: "Não foi possível salvar." }, { status }),
    });
    await waitFor(async () => expect(await offlineDb.cards.where("uuid").equals(CARD.uuid).count()).toBe(1));
    await rename("Outro nome");
    await waitFor(() => expect(patches(calls).length).toBeGreaterThan(0));
    await waitFor(async () => expect((await listOpenActions()).length).toBe(0), { timeout: 30_000 });
    await waitFor(async () => {
      const stored = await offlineDb.cards.where("uuid").equals(CARD.uuid).first();
      expect(stored).toMatchObject({ title: "Proposta", dirty: 0 });
      expect(await readCardDetailFromLocal(CARD.uuid)).toMatchObject({ card: { title: "Proposta" } });
    });
  }, 60_000);

  it("cannot be edited without content rights", async () => {
    const viewer = { ...VENDAS, user_permission: { role_environment: "view" } };
    await openCard({}, cardOf(1, { title: "Proposta" }, viewer), viewer);
    await userEvent.click(screen.getByRole("heading", { name: "Proposta" }));
    expect(screen.queryByRole("textbox", { name: "Nome" })).not.toBeInTheDocument();
  });
});

describe("the deleted-card banner", () => {
  const DELETED = cardOf(2, { title: "Antiga", deleted_at: "2025-01-01T00:00:00Z" });

  it("restores a deleted card for a user with complete access, and closes", async () => {
    const { calls, steering } = await openCard({ "POST /trash/restore/card": () => HttpResponse.json({}) }, DELETED);
    expect(await screen.findByText("Esta tarefa foi excluída e não é possível editá-la.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Ação" })).not.toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Desfazer exclusão" }));
    expect(await screen.findByText("Tarefa restaurada com sucesso")).toBeInTheDocument();
    expect(calls.find((call) => call.path === "/trash/restore/card")?.body).toEqual({ itens: [2] });
    await waitFor(() => expect(steering.details.isOpen).toBe(false));
  });

  it("offers no restore below complete access", async () => {
    const editor = { ...VENDAS, user_permission: { role_environment: "edit" } };
    const card = cardOf(2, { title: "Antiga", deleted_at: "2025-01-01T00:00:00Z" }, editor);
    await openCard({}, card, editor);
    expect(await screen.findByText("Esta tarefa foi excluída e não é possível editá-la.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Desfazer exclusão" })).not.toBeInTheDocument();
  });
});

describe("the header", () => {
  it("puts the environment's layout back when its save is refused", async () => {
    const { steering, calls } = await openCard({ "PUT /environment/preferences": () => HttpResponse.json({}, { status: 500 }) });
    await userEvent.click(screen.getByRole("button", { name: "Layout" }));
    await userEvent.click(await screen.findByRole("menuitemcheckbox", { name: "Modal" }));
    await waitFor(() => expect(calls.some((call) => call.method === "PUT" && call.path === "/environment/preferences")).toBe(true));
    await waitFor(() => expect(steering.environment.environment?.card_painel_size).toBe("sidebar"));
    expect(steering.details.layoutMode).toBe("sidebar");
  });

  it("says so when the clipboard refuses the link", async () => {
    vi.spyOn(navigator.clipboard, "writeText").mockRejectedValue(new Error("refused"));
    await openCard({ "GET /chats": () => HttpResponse.json({ data: [] }) });
    await userEvent.click(screen.getByRole("button", { name: "Compartilhar" }));
    const copy = await screen.findAllByRole("button", { name: /copiar/i });
    await userEvent.click(copy[0]);
    expect(await screen.findByText("Erro ao copiar.")).toBeInTheDocument();
  });
});

describe("the tabs", () => {
  const FIELDS = [{ id: 5, name: "Orçamento", type: "text" }];
  const withFields = (card: typeof CARD) => () => HttpResponse.json({ card, breadcrumb: [], environment_inputs: FIELDS, content_inputs: [] });
  const tab = (name: string) => screen.getByRole("tab", { name: new RegExp(`^${name}`) });

  it("keeps a tab that fails to render to itself, reports it, and shows it again on another tab", async () => {
    const reports: ErrorReport[] = [];
    setReportSink((report) => reports.push(report));
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { steering } = await openCard();
    await userEvent.click(tab("Subtarefas"));
    expect(await screen.findByRole("alert")).toHaveTextContent("Algo deu errado. Tente novamente mais tarde.");
    const rendering = reports.filter((report) => report.tags.boundary);
    expect(rendering.map((report) => [report.tags.boundary, (report.error as Error).message])).toEqual([["task-tab", "subtask list broke"]]);
    expect(screen.getByRole("heading", { name: "Proposta" })).toBeInTheDocument();

    await userEvent.click(tab("Visão geral"));
    await waitFor(() => expect(screen.queryByRole("alert")).not.toBeInTheDocument());
    expect(steering.details.tab).toBe("inputs");
    const places = () => [...(document.querySelector('section[data-tab="inputs"]')?.children ?? [])].map((place) => place.getAttribute("data-slot"));
    await waitFor(() => expect(places()).toEqual(["overview-description", "overview-attachments", "overview-comments"]));
    setReportSink(null);
  });

  it.each([
    ["an owner", VENDAS, {}, true],
    ["a viewer", { ...VENDAS, user_permission: { role_environment: "view" } }, {}, false],
    ["the owner of a deleted card", VENDAS, { deleted_at: "2025-01-01T00:00:00Z" }, false],
  ])("gives a tab the card, its environment and fields, and the edit right of %s", async (_case, environment, fields, canEdit) => {
    checklistInputs.length = 0;
    const card = cardOf(1, { title: "Proposta", ...fields }, environment);
    const { steering } = await openCard({ [`GET /card/${card.uuid}`]: withFields(card) }, card, environment);
    await userEvent.click(tab("Checklists"));
    await waitFor(() => expect(document.querySelector('section[data-tab="checklists"]')).not.toBeNull());
    const inputs = checklistInputs.at(-1) as TaskTabInputs;
    expect(inputs).toMatchObject({ card: { id: 1, uuid: card.uuid }, environmentId: VENDAS.id, customFields: FIELDS, isPrivate: false, canEdit, enabled: true });
    expect(inputs.openTask).toBe(steering.details.openTask);
  });
});
