import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import type { ReactElement } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { LiveControlsContext } from "../../kit/hooks/liveOnIntent";
import { KitFrame } from "../../kit/testing/renderKit";
import { Toaster } from "../../kit/toast";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { takeHeldCardActions } from "../data/pendingOptimisticCardActions";
import { listAllActions } from "../../offline/queue/actionStore";
import { runQueue } from "../../offline/queue/runQueue";
import { answerApi, type AnswerTable, type ApiCall } from "../../test/apiAnswers";
import { DateModalButton } from "./DateModalButton";
import { queueHeldDueDate } from "./useUpdateDueDateMutation";
import { cascadeDueText, useDueDateCascade, type CascadeRun } from "./useDueDateCascade";

beforeEach(async () => {
  await clearOfflineStore();
});

afterEach(() => runQueue());

// Waits allow for a loaded machine: the first picker and the queue's first run take a while.
const SLOW = { timeout: 12_000 };
const PARENT = { id: 501, uuid: "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3", title: "Proposta", due_start: "2026-05-20 00:00:00", due_end: "2026-05-20 23:59:00" };
const subtaskRows = (count: number) =>
  Array.from({ length: count }, (_, at) => ({ id: 600 + at, uuid: `u-${at}`, title: at === 1 ? "" : `Sub ${at}`, due_start: "2026-05-25 10:00:00" }));
const conflict = (count: number) => HttpResponse.json({ message: "conflict", data: { subtasks: subtaskRows(count) } }, { status: 409 });

function renderWithClient(ui: ReactElement, client = new QueryClient({ defaultOptions: { queries: { retry: false } } })) {
  render(
    <QueryClientProvider client={client}>
      <KitFrame>
        {ui}
        <Toaster />
      </KitFrame>
    </QueryClientProvider>,
  );
  return client;
}

/** Opens the picker and types a new start day in its box. */
async function typeStartDay(digits: string) {
  await userEvent.click(screen.getByRole("button", { name: /20\/05/ }));
  fireEvent.change(await screen.findByLabelText("Início", {}, SLOW), { target: { value: digits } });
}

const datePuts = (calls: ApiCall[]) => calls.filter((call) => call.method === "PUT" && call.path === "/card/501/subtask/update-dates");

describe("the cascade question", () => {
  function Asker({ run, onEnd }: { run: CascadeRun<string>; onEnd: (result: unknown) => void }) {
    const { cascadeDialog, withCascade } = useDueDateCascade();
    return (
      <>
        <button onClick={() => withCascade(run).then(onEnd, onEnd)}>Mudar</button>
        {cascadeDialog}
      </>
    );
  }

  const refusal = (count: number) => Object.assign(new Error("409"), { isAxiosError: true, response: { status: 409, data: { data: { subtasks: subtaskRows(count) } } } });

  async function ask(count: number) {
    const run = vi.fn<CascadeRun<string>>((extra) => (extra.cascadeSubtasks ? Promise.resolve("pulled") : Promise.reject(refusal(count))));
    const onEnd = vi.fn();
    renderWithClient(<Asker run={run} onEnd={onEnd} />);
    await userEvent.click(screen.getByRole("button", { name: "Mudar" }));
    return { run, onEnd, dialog: await screen.findByRole("dialog") };
  }

  it("lists eight subtasks and a last line for the rest; pulling them repeats the change with cascadeSubtasks", async () => {
    const { run, onEnd, dialog } = await ask(11);
    expect(within(dialog).getAllByRole("listitem")).toHaveLength(9);
    expect(within(dialog).getByText("e mais 3")).toBeInTheDocument();
    expect(within(dialog).getByText("#601")).toBeInTheDocument();
    expect(within(dialog).getAllByText("25/05/2026 10:00")).toHaveLength(8);
    await userEvent.click(within(dialog).getByRole("button", { name: "Puxar junto" }));
    await waitFor(() => expect(onEnd).toHaveBeenCalledWith("pulled"));
    expect(run.mock.calls).toEqual([[{}], [{ cascadeSubtasks: true }]]);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it.each([
    ["Cancelar", () => userEvent.click(screen.getByRole("button", { name: "Cancelar" }))],
    ["closing", () => userEvent.keyboard("{Escape}")],
  ])("fails with the cancelled cascade on %s, without a second run", async (_, answer) => {
    const { run, onEnd } = await ask(2);
    expect(screen.queryByText(/e mais/)).not.toBeInTheDocument();
    await answer();
    await waitFor(() => expect(onEnd).toHaveBeenCalledWith(expect.objectContaining({ cascadeCancelled: true, message: "cascade cancelado pelo usuário" })));
    expect(run).toHaveBeenCalledTimes(1);
  });

  it("passes any other failure on unchanged", async () => {
    const other = new Error("offline");
    const onEnd = vi.fn();
    renderWithClient(<Asker run={() => Promise.reject(other)} onEnd={onEnd} />);
    await userEvent.click(screen.getByRole("button", { name: "Mudar" }));
    await waitFor(() => expect(onEnd).toHaveBeenCalledWith(other));
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it.each([
    ["2026-05-25 10:00:00", "25/05/2026 10:00"],
    ["2026-05-25T10:00:00", "25/05/2026 10:00"],
    ["25/05/2026", ""],
    [null, ""],
  ])("writes the due start %j as %j", (text, expected) => expect(cascadeDueText(text)).toBe(expected));
});

describe("DateModalButton", { timeout: 40_000 }, () => {
  beforeEach(() => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
  });

  const parentDetail = () => ({ card: { ...PARENT, card_pivots: [] } });

  function renderParent(routes: AnswerTable) {
    const calls = answerApi(routes);
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    client.setQueryData(queryKeys.cardDataV2(PARENT.uuid), parentDetail());
    renderWithClient(<DateModalButton cardId={PARENT.id} date={PARENT.due_start} endDate={PARENT.due_end} />, client);
    return { calls, client };
  }

  const cachedStart = (client: QueryClient) => client.getQueryData<{ card: { due_start: string } }>(queryKeys.cardDataV2(PARENT.uuid))?.card.due_start;

  it("pulls the subtasks along: the change repeats with cascade_subtasks and the server's card is kept", async () => {
    let asked = 0;
    const { calls, client } = renderParent({
      "PUT /card/501/subtask/update-dates": ({ body }) => ((asked += 1) === 1 ? conflict(3) : HttpResponse.json({ card: { ...PARENT, ...(body as object) } })),
      "GET /card/get-with-relatition/501": () => HttpResponse.json({ card: { ...PARENT, due_start: "2026-05-12 00:00:00", due_end: "2026-05-12 23:59:00", title: "Do servidor" } }),
    });
    await typeStartDay("12052026");
    await userEvent.click(await screen.findByRole("button", { name: "Puxar junto" }, SLOW));
    expect(await screen.findByText("Sucesso ao editar data", {}, SLOW)).toBeInTheDocument();
    expect(datePuts(calls).map((call) => call.body)).toEqual([
      expect.objectContaining({ due_start: "2026-05-12 00:00:00", due_end: "2026-05-12 23:59:00" }),
      expect.objectContaining({ due_start: "2026-05-12 00:00:00", cascade_subtasks: true }),
    ]);
    await waitFor(() => expect(client.getQueryData<{ card: { title: string } }>(queryKeys.cardDataV2(PARENT.uuid))?.card.title).toBe("Do servidor"), SLOW);
    expect(cachedStart(client)).toBe("2026-05-12 00:00:00");
  });

  it("declined, puts the old date back everywhere and shows no toast", async () => {
    const { calls, client } = renderParent({ "PUT /card/501/subtask/update-dates": () => conflict(2) });
    await typeStartDay("12052026");
    expect(screen.getByRole("button", { name: /12\/05/ })).toBeInTheDocument();
    await userEvent.click(await screen.findByRole("button", { name: "Cancelar" }, SLOW));
    await waitFor(() => expect(screen.getByRole("button", { name: /20\/05/ })).toBeInTheDocument(), SLOW);
    expect(cachedStart(client)).toBe(PARENT.due_start);
    expect(datePuts(calls)).toHaveLength(1);
    expect(screen.queryByText("Erro ao atualizar data.")).not.toBeInTheDocument();
    // the question is no failed action of the queue
    expect((await listAllActions()).map((action) => action.status)).toEqual(["done"]);
  });

  it("refused with 422, shows the server's message and the old date", async () => {
    renderParent({ "PUT /card/501/subtask/update-dates": () => HttpResponse.json({ message: "Usuário fora do ambiente." }, { status: 422 }) });
    await typeStartDay("12052026");
    expect(await screen.findByText("Usuário fora do ambiente.", {}, SLOW)).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /20\/05/ })).toBeInTheDocument();
    expect(screen.queryByText("Erro ao atualizar data.")).not.toBeInTheDocument();
  });

  it("holds the change of a card still being created, and sends it once the card has its id", async () => {
    const calls = answerApi({ "PUT /card/777/subtask/update-dates": () => HttpResponse.json({ card: { id: 777 } }) });
    const temporaryId = 1767225600000.25;
    renderWithClient(<DateModalButton cardId={temporaryId} date={null} />);
    await userEvent.click(screen.getByRole("button", { name: "Prazo de entrega" }));
    await userEvent.click(await screen.findByRole("gridcell", { name: "15" }, SLOW).then((cell) => within(cell).getByRole("button")));
    expect(await screen.findByText("Sucesso ao editar data", {}, SLOW)).toBeInTheDocument();
    const [held] = takeHeldCardActions(String(temporaryId));
    expect(held).toMatchObject({ kind: "due-date", dueDate: expect.stringMatching(/-15 00:00:00$/), dueEnd: expect.stringMatching(/-15 23:59:00$/) });
    await act(() => runQueue());
    expect(calls).toEqual([]);

    await (await queueHeldDueDate(777, held as { dueDate: string; dueEnd: string })).outcome;
    const sent = calls.find((call) => call.method === "PUT" && call.path === "/card/777/subtask/update-dates");
    expect(sent?.body).toMatchObject({ due_start: (held as { dueDate: string }).dueDate, due_end: (held as { dueEnd: string }).dueEnd });
  });
});

describe("the look-alike drawn before intent", () => {
  const drawn = (button: HTMLElement) => ({ slot: button.dataset.slot, label: button.getAttribute("aria-label"), text: button.textContent, classes: button.className, disabled: button.hasAttribute("disabled") });

  it.each([
    ["a start", "2026-05-20 00:00:00", false],
    ["no start", null, false],
    ["no start, switched off", null, true],
  ])("is the live control's button with %s", (_case, date, disabled) => {
    renderWithClient(
      <>
        <DateModalButton cardId={501} date={date} disabled={disabled} />
        <LiveControlsContext.Provider value={false}>
          <DateModalButton cardId={501} date={date} disabled={disabled} />
        </LiveControlsContext.Provider>
      </>,
    );
    const [live, look] = screen.getAllByRole("button");
    expect(live).toHaveAttribute("aria-haspopup", "dialog");
    expect(look).not.toHaveAttribute("aria-haspopup");
    expect(drawn(look)).toEqual(drawn(live));
  });
});
