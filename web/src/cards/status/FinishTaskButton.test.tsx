import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Environment } from "../../core/currentEnvironment/environment";
import { queryKeys } from "../../core/query/queryKeys";
import { LiveControlsContext } from "../../kit/hooks/liveOnIntent";
import { toast } from "../../kit/toast";
import { listOpenActions } from "../../offline/actionEntities";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { readCardDetailFromLocal } from "../../offline/localReaders";
import { mirrorCardDetail } from "../../offline/mirrorRows";
import { offlineDb } from "../../offline/offlineDb";
import { takeHeldCardActions } from "../data/pendingOptimisticCardActions";
import type { AnswerTable } from "../../test/apiAnswers";
import type { Card, CardDetail } from "../cardRecords";
import { ACME, cardOf, renderTaskDetails, uuidOf, VENDAS } from "../taskDetails/taskDetailsTesting";
import { useCardDetail } from "../useCardDetail";
import { FinishTaskButton, type FinishTaskButtonProps } from "./FinishTaskButton";
import { TaskStatusRow } from "./TaskStatusRow";

const UUID = uuidOf(5);
const STAMP = /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/;

beforeEach(async () => {
  await clearOfflineStore();
  toast.dismiss();
});

/** The panel's row over the cached detail, as the task details show it. */
function CachedRow() {
  const detail = useCardDetail(UUID, { enabled: false }).data;
  return detail ? <TaskStatusRow card={detail.card} readOnly={false} /> : null;
}

function renderWithDetail(card: Card, { routes = {}, environment = VENDAS, children = <CachedRow /> }: { routes?: AnswerTable; environment?: Environment; children?: React.ReactNode } = {}) {
  const frame = renderTaskDetails({ environment, routes, children });
  act(() => frame.queryClient.setQueryData(queryKeys.cardDataV2(card.uuid), { card, breadcrumb: [] } satisfies CardDetail));
  return frame;
}

const cachedCard = (frame: ReturnType<typeof renderTaskDetails>) => frame.queryClient.getQueryData<CardDetail>(queryKeys.cardDataV2(UUID))?.card;
const statusButton = () => screen.findByRole("button", { name: /Pendente|Em progresso|Concluída/ });

async function choose(status: string) {
  await userEvent.click(await statusButton());
  await userEvent.click(await screen.findByRole("menuitemcheckbox", { name: status }));
}

function deferred() {
  let release: () => void = () => undefined;
  const released = new Promise<void>((resolve) => (release = resolve));
  return { released, release };
}

describe("status changes", () => {
  it.each([
    ["Concluída", { finished_at: null, started_at: null }, "completed", "Tarefa completada com sucesso"],
    ["Em progresso", { finished_at: null, started_at: null }, "in_progress", "Tarefa em progresso com sucesso!"],
    ["Pendente", { finished_at: "2025-01-01 10:00:00", started_at: null }, "pending", "Tarefa reaberta com sucesso!"],
  ])("%s shows at once in the cached card, is sent as PUT /card/finish and confirmed with its message", async (label, before, after, message) => {
    const answer = deferred();
    const frame = renderWithDetail(cardOf(5, before), {
      routes: {
        "PUT /card/finish": async (call) => {
          await answer.released;
          return HttpResponse.json({ card: { id: 5, uuid: UUID, ...(call.body as object) } });
        },
      },
    });
    await choose(label);
    await waitFor(() => expect(screen.getByRole("button", { name: new RegExp(label) })).toHaveAttribute("data-status", after));
    const finish = await waitFor(() => {
      const call = frame.calls.find((request) => request.path === "/card/finish");
      expect(call).toBeDefined();
      return call;
    });
    const sent = finish?.body as { card_id: number; finished_at: string | null; started_at: string | null };
    expect(sent.card_id).toBe(5);
    expect([sent.finished_at, sent.started_at].map((value) => (value === null ? null : STAMP.test(value)))).toEqual(
      after === "completed" ? [true, null] : after === "in_progress" ? [null, true] : [null, null],
    );
    answer.release();
    expect(await screen.findByText(message)).toBeInTheDocument();
  });

  it("takes a refused change back and tells the caller the previous values", async () => {
    const handleStatus = vi.fn();
    const frame = renderWithDetail(cardOf(5, { started_at: "2025-01-01 09:00:00" }), {
      routes: { "PUT /card/finish": () => HttpResponse.json({ message: "Sem permissão para este card." }, { status: 403 }) },
      children: <FinishTaskButton item_id={5} item_uuid={UUID} statusProgress="2025-01-01 09:00:00" handleStatus={handleStatus} />,
    });
    await choose("Pendente");
    expect(await screen.findByText("Erro ao atualizar status da tarefa.")).toBeInTheDocument();
    expect(cachedCard(frame)).toMatchObject({ started_at: "2025-01-01 09:00:00" });
    expect(cachedCard(frame)?.finished_at).toBeFalsy();
    expect(handleStatus.mock.calls).toEqual([
      [5, null, null],
      [5, null, "2025-01-01 09:00:00"],
    ]);
  });

  it("keeps the old status in the offline store when the change is refused, so a reload shows it", async () => {
    const card = cardOf(5, { started_at: "2025-01-01 09:00:00" });
    renderWithDetail(card, { routes: { "PUT /card/finish": () => HttpResponse.json({ message: "Sem permissão para este card." }, { status: 403 }) } });
    mirrorCardDetail({ card });
    await waitFor(async () => expect(await offlineDb.cards.where("uuid").equals(UUID).count()).toBe(1));
    await choose("Concluída");
    expect(await screen.findByText("Erro ao atualizar status da tarefa.")).toBeInTheDocument();
    await waitFor(async () => expect((await listOpenActions()).length).toBe(0));
    await waitFor(async () => {
      const stored = await offlineDb.cards.where("uuid").equals(UUID).first();
      expect(stored).toMatchObject({ started_at: "2025-01-01 09:00:00", dirty: 0 });
      expect(stored?.finished_at).toBeFalsy();
      const detail = (await readCardDetailFromLocal(UUID)) as CardDetail | undefined;
      expect(detail?.card).toMatchObject({ started_at: "2025-01-01 09:00:00" });
      expect(detail?.card.finished_at).toBeFalsy();
    });
  });

  it("holds the change of a card still being created and sends nothing", async () => {
    const handleStatus = vi.fn();
    const temporary = 1_700_000_000_000.25;
    const frame = renderTaskDetails({ children: <FinishTaskButton item_id={temporary} handleStatus={handleStatus} /> });
    await choose("Concluída");
    expect(await screen.findByText("Tarefa completada com sucesso")).toBeInTheDocument();
    expect(handleStatus).toHaveBeenCalledWith(temporary, expect.stringMatching(STAMP), null);
    expect(takeHeldCardActions(String(temporary))).toEqual([{ kind: "status", nextStatus: expect.stringMatching(STAMP), nextProgress: null }]);
    expect(frame.calls.filter((call) => call.path.startsWith("/card"))).toEqual([]);
  });

  it("hands the change to the caller when it performs it, quietly when it answers ok: false", async () => {
    const onMutateStatus = vi.fn().mockResolvedValueOnce({ ok: false }).mockResolvedValueOnce({ ok: true });
    const frame = renderTaskDetails({ children: <FinishTaskButton item_id={5} item_uuid={UUID} onMutateStatus={onMutateStatus} /> });
    await choose("Em progresso");
    await waitFor(() => expect(onMutateStatus).toHaveBeenCalledWith(expect.objectContaining({ id: 5, previousStatus: null, nextStatus: null, nextProgress: expect.stringMatching(STAMP) })));
    expect(screen.queryByText("Tarefa em progresso com sucesso!")).toBeNull();
    await choose("Em progresso");
    expect(await screen.findAllByText("Tarefa em progresso com sucesso!")).toHaveLength(1);
    expect(frame.calls.filter((call) => call.path.startsWith("/card"))).toEqual([]);
  });
});

describe("who may change the status", () => {
  const viewer: Environment = { ...VENDAS, user_permission: { role_environment: "view" } };
  const privateCard = (fields: Partial<Card>) => cardOf(5, { private: true, card_pivots: [], user_id: 21, ...fields });
  it.each<[string, Partial<FinishTaskButtonProps>, Card | null, Environment, boolean]>([
    ["a viewer of the environment, no card known", {}, null, viewer, false],
    ["an editor of the environment, no card known", {}, null, VENDAS, true],
    ["an editor of a private task who only views the environment", {}, privateCard({ my_role: "edit_content" }), viewer, true],
    ["a viewer of a private task who owns the environment", {}, privateCard({ my_role: "view" }), VENDAS, false],
    ["the given card over the cached one", { card: privateCard({ my_role: "view" }) }, privateCard({ my_role: "edit_content" }), VENDAS, false],
    ["anyone, when disabled", { disabled: true }, null, VENDAS, false],
  ])("%s", async (_case, props, cached, environment, usable) => {
    const children = <FinishTaskButton item_id={5} item_uuid={UUID} {...props} />;
    if (cached) renderWithDetail(cached, { environment, children });
    else renderTaskDetails({ environment, children });
    const button = await statusButton();
    await waitFor(() => (usable ? expect(button).toBeEnabled() : expect(button).toBeDisabled()));
  });
});

describe("the pending items of a refused completion", () => {
  const item = (id: number, depth = 1) => ({ id, title: `Subtarefa ${id}`, depth, priority: id === 1 ? "Alta" : null, responsibles: id === 1 ? [{ name: "Ana" }, { name: "Caio" }] : [] });
  const refusal = () =>
    HttpResponse.json(
      {
        error: "pending_items",
        pending: {
          subtasks: { data: [item(1), item(2, 2), item(3), item(4), item(5)], total: 5, page: 1, per_page: 20, has_more: false },
          checklists: { data: [{ id: 8, title: "Revisar", depth: 1, priority: null, responsibles: [] }, { id: 9, title: "Assinar", depth: 1, priority: null, responsibles: [] }], total: 2 },
        },
      },
      { status: 422 },
    );

  it("lists both sections with their totals and a short preview, finishes them all and then completes the card", async () => {
    let finishes = 0;
    const frame = renderWithDetail(cardOf(5), {
      routes: {
        "PUT /card/finish": () => (++finishes === 1 ? refusal() : HttpResponse.json({ card: { id: 5, uuid: UUID } })),
        "POST /card/5/finish-all-pending": () => HttpResponse.json({ message: "Tudo concluído" }),
      },
    });
    await choose("Concluída");
    const dialog = await screen.findByRole("dialog", { name: "Existem pendências nesta tarefa" });
    const subtasks = within(dialog).getByRole("region", { name: "Subtarefas" });
    expect(within(subtasks).getByText("Subtarefas (5)")).toBeInTheDocument();
    expect(within(subtasks).getAllByRole("listitem").map((row) => row.textContent)).toEqual(["Subtarefa 1AltaAna, Caio", "Subtarefa 2", "Subtarefa 3"]);
    expect(within(subtasks).getAllByRole("listitem")[1]).toHaveStyle({ paddingLeft: "40px" });
    const checklists = within(dialog).getByRole("region", { name: "Checklists" });
    expect(within(checklists).getByText("Checklists (2)")).toBeInTheDocument();
    expect(within(checklists).queryByRole("button", { name: "Ver todos" })).toBeNull();
    expect(cachedCard(frame)?.finished_at).toBeFalsy();

    await userEvent.click(within(dialog).getByRole("button", { name: "Concluir todas as pendentes" }));
    expect(await screen.findByText("Tudo concluído")).toBeInTheDocument();
    await waitFor(() =>
      expect(frame.calls.filter((call) => call.method !== "GET").map((call) => `${call.method} ${call.path}`)).toEqual([
        "PUT /card/finish",
        "POST /card/5/finish-all-pending",
        "PUT /card/finish",
      ]),
    );
    expect(await screen.findByText("Tarefa completada com sucesso")).toBeInTheDocument();
    expect(cachedCard(frame)?.finished_at).toMatch(STAMP);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("opens the card on its subtasks tab from \"Ver todos\", and keeps the dialog when finishing the items fails", async () => {
    const { steering } = renderWithDetail(cardOf(5), {
      routes: {
        "PUT /card/finish": refusal,
        "POST /card/5/finish-all-pending": () => HttpResponse.json({ message: "falhou" }, { status: 500 }),
        [`GET /card/${UUID}`]: () => HttpResponse.json({ card: cardOf(5), breadcrumb: [] }),
      },
    });
    await choose("Concluída");
    const dialog = await screen.findByRole("dialog");
    await userEvent.click(within(dialog).getByRole("button", { name: "Concluir todas as pendentes" }));
    expect(await screen.findByText("Erro ao concluir as pendências")).toBeInTheDocument();
    await userEvent.click(within(dialog).getByRole("button", { name: "Ver todos" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await waitFor(() => expect(new URL(steering.address, "http://x").searchParams.get("tab")).toBe("subtasks"));
    expect(steering.details.currentTask?.cardUuid).toBe(UUID);
    expect(steering.address).toContain(`/c/${ACME.uuid}/`);
  });
});

describe("the look-alike drawn before intent", () => {
  const drawn = (button: HTMLElement) => ({ slot: button.dataset.slot, status: button.dataset.status, label: button.getAttribute("aria-label"), text: button.textContent, classes: button.className, disabled: button.hasAttribute("disabled") });

  it.each([
    ["an icon that may change", { variant: "icon" as const }],
    ["a badge in progress", { variant: "tag" as const, statusProgress: "2025-01-01 10:00:00" }],
    ["a switched-off badge", { variant: "tag" as const, disabled: true }],
  ])("is the live control's button for %s", async (_case, props) => {
    const card = cardOf(5, { finished_at: null, started_at: null });
    const shown: FinishTaskButtonProps = { item_id: 5, item_uuid: UUID, card, ...props };
    renderWithDetail(card, {
      children: (
        <>
          <FinishTaskButton {...shown} />
          <LiveControlsContext.Provider value={false}>
            <FinishTaskButton {...shown} />
          </LiveControlsContext.Provider>
        </>
      ),
    });
    const [live, look] = await screen.findAllByRole("button", { name: /Pendente|Em progresso|Concluída/ });
    expect(live).toHaveAttribute("aria-haspopup", "menu");
    expect(look).not.toHaveAttribute("aria-haspopup");
    expect(drawn(look)).toEqual(drawn(live));
  });
});
