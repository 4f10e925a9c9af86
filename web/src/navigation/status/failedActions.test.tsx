import { act, render, renderHook, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { toast } from "../../kit/toast";
import { cancelAction, cleanQueue, retryAction, type PendingAction } from "../../offline/actionQueue";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { offlineDb } from "../../offline/offlineDb";
import { newLocalRow } from "../../offline/rowStamps";
import { reportStoreFailure } from "../../offline/storeFailures";
import { lookUpActionNames } from "./actionNames";
import { FailedActionAlerts } from "./FailedActionAlerts";
import { FailedActionCard } from "./FailedActionCard";
import { actionKindOf, actionOpOf, failedActionDescription, failedActionTitle } from "./failedActionTexts";
import { CLEAN_DELAY_MS, EMPTY_SUMMARY, useQueueCleanUp, useQueueSummary, type QueueSummary } from "./queueSummary";

vi.mock("../../offline/actionQueue", async (original) => ({
  ...(await original<object>()),
  retryAction: vi.fn(() => Promise.resolve()),
  cancelAction: vi.fn(() => Promise.resolve()),
  cleanQueue: vi.fn(() => Promise.resolve(0)),
}));

const CARD_UUID = "11111111-2222-4333-8444-555555555555";
const COLUMN_UUID = "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee";

let seq = 0;
function action(fields: Partial<PendingAction> & Pick<PendingAction, "entity" | "entityId" | "payload">): PendingAction {
  seq += 1;
  return {
    id: `a${seq}`,
    type: "update",
    previousState: null,
    status: "failed",
    chainKey: `${fields.entity}:${fields.entityId}`,
    seq,
    createdAt: seq,
    error: "Alguns dados não são válidos.",
    ...fields,
  };
}

beforeEach(async () => {
  await clearOfflineStore();
  await offlineDb.cards.add({ ...newLocalRow({ uuid: CARD_UUID, title: "Proposta" }), serverId: 7 });
  await offlineDb.pipelines.add({ ...newLocalRow({ uuid: COLUMN_UUID, name: "Backlog" }), serverId: 3 });
});

describe("the texts of a failed action", () => {
  const card = (entityId: string, payload: PendingAction["payload"], more: Partial<PendingAction> = {}) => action({ entity: "cards", entityId, payload, ...more });
  const column = (entityId: string, payload: PendingAction["payload"]) => action({ entity: "pipelines", entityId, payload });

  it.each<[string, PendingAction, string, string]>([
    ["a card found by uuid", card(CARD_UUID, { op: "due-date" }), 'Erro ao alterar o prazo de "Proposta"', 'Não foi possível alterar o prazo de "Proposta"'],
    ["a card found by server id", card("7", { op: "label-add" }), 'Erro ao editar as etiquetas de "Proposta"', 'Não foi possível adicionar uma etiqueta de "Proposta"'],
    ["an unknown card", card("99", { op: "due-date" }), "Erro ao alterar o prazo de card", "Não foi possível alterar o prazo do card"],
    ["a card named by its payload", card("99", { op: "move", title: "  Lead  " }), 'Erro ao mover "Lead"', 'Não foi possível mover o card "Lead"'],
    [
      "a card creation in a known column",
      card("temp-1", { op: "create", title: "Lead", pipelineId: 3 }, { type: "create" }),
      'Erro ao criar "Lead"',
      'Não foi possível criar o card "Lead" em "Backlog"',
    ],
    ["a card creation without names", card("temp-1", { op: "create" }, { type: "create" }), "Erro ao criar", "Não foi possível criar o card"],
    ["an unknown comment deletion", card("99", { op: "comment-delete" }), "Erro ao excluir um comentário de card", "Não foi possível salvar um comentário em um card"],
    [
      "a card update that changed three fields",
      card(CARD_UUID, { op: "update", description: "nova", dueDate: "2025-01-02", priority: null, email: "" }, { previousState: { description: "velha", due_start: null, priority: "", email: null } }),
      'Erro ao editar "Proposta"',
      'Não foi possível editar a descrição e o prazo de "Proposta"',
    ],
    [
      "a card update that changed the title and the priority",
      card("7", { op: "update", title: "Novo", priority: "high" }, { previousState: { title: "Proposta", priority: "low" } }),
      'Erro ao editar "Novo"',
      'Não foi possível editar o título e a prioridade de "Novo"',
    ],
    ["a card update that changed nothing known", card("99", { op: "update" }), "Erro ao editar", "Não foi possível editar o card"],
    ["an unknown op", card("99", { op: "poll-vote" }), "Erro ao concluir a ação em card", "Não foi possível concluir a ação"],
    ["a column found by scanning for its uuid", column(COLUMN_UUID, { op: "hide" }), 'Erro ao alterar a visibilidade de "Backlog"', 'Não foi possível alterar a visibilidade de "Backlog"'],
    ["an unknown column", column("99", { op: "hide" }), "Erro ao alterar a visibilidade de coluna", "Não foi possível alterar a visibilidade da coluna"],
    ["a column deletion by server id", column("3", { op: "delete" }), 'Erro ao excluir a coluna "Backlog"', 'Não foi possível excluir a coluna "Backlog"'],
    ["an unknown column deletion", column("99", { op: "delete" }), "Erro ao excluir a coluna", "Não foi possível excluir a coluna"],
    ["an environment creation", action({ entity: "environments", entityId: "temp-2", payload: { op: "create", name: "Vendas" } }), 'Erro ao concluir a ação em "Vendas"', 'Não foi possível criar o ambiente "Vendas"'],
  ])("%s", async (_case, failed, title, sentence) => {
    const names = await lookUpActionNames(failed);
    expect(failedActionTitle(actionKindOf(failed.entity), actionOpOf(failed), names.name)).toBe(title);
    expect(failedActionDescription(failed, names)).toBe(`${sentence}. Alguns dados não são válidos.`);
  });

  it.each([
    ["a technical error", "AxiosError: Request failed with status code 404", "O card não existe mais."],
    ["a sentence in lower case", "sem permissão.", "Sem permissão."],
    ["no error", undefined, "Não foi possível concluir a ação."],
  ])("ends with the queue's message for %s", (_case, error, message) => {
    const failed = card("99", { op: "bulk" }, { error });
    expect(failedActionDescription(failed, { name: null, columnName: null, changedFields: [] })).toBe(`Não foi possível concluir a ação em lote. ${message}`);
  });
});

describe("the failed-action alerts and card", () => {
  afterEach(() => vi.useRealTimers());

  function show() {
    const error = vi.spyOn(toast, "error");
    render(
      <>
        <FailedActionAlerts />
        <FailedActionCard />
      </>,
    );
    return error;
  }

  const failedCard = (more: Partial<PendingAction> = {}) => action({ entity: "cards", entityId: CARD_UUID, payload: { op: "status" }, ...more });
  const cardView = () => within(document.querySelector<HTMLElement>("[data-slot=failed-action-card]") as HTMLElement);

  it("toasts an action that failed without waiting, once, and counts the queue on the card", async () => {
    const error = show();
    const [failed, pending] = [failedCard(), failedCard({ status: "pending" })];
    await offlineDb.pendingActions.bulkAdd([failed, failedCard({ status: "done" }), pending]);
    await waitFor(() => expect(error).toHaveBeenCalledOnce());
    expect(error).toHaveBeenCalledWith('Erro ao atualizar o status de "Proposta"', expect.objectContaining({ description: 'Não foi possível atualizar o status de "Proposta". Alguns dados não são válidos.' }));
    await waitFor(() => expect(cardView().getByText("1/3 · Falhou")).toBeInTheDocument());
    await offlineDb.pendingActions.update(failed.id, { createdAt: 100 });
    await offlineDb.pendingActions.update(pending.id, { status: "canceled" });
    await waitFor(() => expect(cardView().getByText("2/3 · Falhou")).toBeInTheDocument());
    expect(error).toHaveBeenCalledOnce();
    expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();
  });

  it("opens the dialog for an action made without a connection, and toasts only a new error of the same action", async () => {
    const error = show();
    const offline = failedCard({ waitedForNetwork: true });
    await offlineDb.pendingActions.add(offline);
    const dialog = await screen.findByRole("alertdialog", { name: 'Erro ao atualizar o status de "Proposta"' });
    expect(dialog).toHaveTextContent("Feito sem conexão");
    expect(error).not.toHaveBeenCalled();
    await userEvent.click(within(dialog).getByRole("button", { name: "Tentar novamente" }));
    expect(retryAction).toHaveBeenCalledWith(offline.id);
    await waitFor(() => expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument());

    await offlineDb.pendingActions.update(offline.id, { error: "Você não tem permissão para fazer isso." });
    const again = await screen.findByRole("alertdialog");
    expect(again).toHaveTextContent("Você não tem permissão para fazer isso.");
    expect(error).toHaveBeenCalledOnce();
    await userEvent.click(within(again).getByRole("button", { name: "Cancelar" }));
    expect(cancelAction).toHaveBeenCalledWith(offline.id);
    expect(error).toHaveBeenCalledTimes(2);
  });

  it("retries from the card, and shows the cancel running until it ends", async () => {
    let finish: () => void = () => undefined;
    vi.mocked(cancelAction).mockImplementationOnce(() => new Promise<void>((resolve) => (finish = resolve)));
    const error = show();
    const failed = failedCard();
    await offlineDb.pendingActions.add(failed);
    await waitFor(() => expect(cardView().getByText("0/1 · Falhou")).toBeInTheDocument());
    await userEvent.click(cardView().getByRole("button", { name: "Tentar novamente" }));
    expect(retryAction).toHaveBeenCalledWith(failed.id);
    await userEvent.click(cardView().getByRole("button", { name: "Cancelar" }));
    expect(cancelAction).toHaveBeenCalledWith(failed.id);
    expect(cardView().getByRole("button", { name: "Cancelar" })).toBeDisabled();
    expect(error).toHaveBeenCalledTimes(2);
    await act(async () => finish());
    expect(cardView().getByRole("button", { name: "Cancelar" })).toBeEnabled();
  });

  it("tells once of each kind of local database failure, saying what was not kept", async () => {
    const error = show();
    const quota = () => new DOMException("The quota has been exceeded.", "QuotaExceededError");
    act(() => {
      reportStoreFailure("enqueueAction", quota());
      reportStoreFailure("mirrorRows:cards", quota());
      reportStoreFailure("loadUploadTasks", new DOMException("denied", "SecurityError"));
    });
    expect(error.mock.calls).toEqual([
      [
        "Não foi possível guardar os dados neste dispositivo",
        expect.objectContaining({ description: "O armazenamento do dispositivo está cheio. Alterações feitas sem conexão podem se perder se a página for fechada." }),
      ],
      [
        "Não foi possível guardar os dados neste dispositivo",
        expect.objectContaining({ description: "O navegador não permite usar o armazenamento local. Parte dos dados não ficou salva para uso offline." }),
      ],
    ]);
  });
});

describe("the queue summary", () => {
  afterEach(() => vi.useRealTimers());

  it("clears the finished actions 800 ms after everything counted finished, unless the summary changes first", () => {
    vi.useFakeTimers();
    const { rerender } = renderHook((summary: QueueSummary) => useQueueCleanUp(summary), { initialProps: { total: 2, resolved: 1, blocking: null } });
    act(() => vi.advanceTimersByTime(CLEAN_DELAY_MS * 2));
    rerender({ total: 2, resolved: 2, blocking: null });
    act(() => vi.advanceTimersByTime(CLEAN_DELAY_MS - 100));
    rerender({ total: 3, resolved: 2, blocking: null });
    act(() => vi.advanceTimersByTime(CLEAN_DELAY_MS * 2));
    expect(cleanQueue).not.toHaveBeenCalled();
    rerender({ total: 3, resolved: 3, blocking: null });
    act(() => vi.advanceTimersByTime(CLEAN_DELAY_MS - 1));
    expect(cleanQueue).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(cleanQueue).toHaveBeenCalledOnce();
  });

  it("reads as empty when the live query fails", async () => {
    const failed = action({ entity: "cards", entityId: "7", payload: { op: "status" } });
    await offlineDb.pendingActions.add(failed);
    const { result } = renderHook(() => useQueueSummary());
    await waitFor(() => expect(result.current.total).toBe(1));
    vi.spyOn(offlineDb.pendingActions, "toArray").mockRejectedValue(new Error("closed"));
    await offlineDb.pendingActions.update(failed.id, { createdAt: 5 });
    await waitFor(() => expect(result.current).toEqual(EMPTY_SUMMARY));
  });
});
