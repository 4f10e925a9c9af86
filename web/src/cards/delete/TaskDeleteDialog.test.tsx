import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { beforeEach, describe, expect, it } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { toast } from "../../kit/toast";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { onCardEvent } from "../cardWindowEvents";
import { cardOf, detailAnswer, renderTaskDetails, uuidOf, VENDAS } from "../taskDetails/taskDetailsTesting";
import { TaskDeleteDialog } from "./TaskDeleteDialog";

beforeEach(async () => {
  await clearOfflineStore();
  toast.dismiss();
});

const CARD = cardOf(5, { title: "Proposta", pipeline_id: 91 });
const pipelinesCards = (cards: unknown[]) => ({ pages: [{ pipelines: [{ id: 91, total_cards: cards.length, cards }, { id: 92, total_cards: 1, cards: [{ id: 6 }] }] }] });

describe("deleting the card from the task details", () => {
  it.each([
    ["confirmed", 200, "Tarefa deletada com sucesso", ["card-deleted"], 1],
    ["refused", 403, "Erro ao excluir tarefa", ["card-deleted", "card-deleted-failed"], 2],
  ])("takes the card off at once and closes the details; %s, it tells the board", async (_case, status, message, events, cardsLeft) => {
    let answer: (value?: unknown) => void = () => undefined;
    const answered = new Promise((resolve) => (answer = resolve));
    const seen: string[] = [];
    const stops = [onCardEvent("card-deleted", () => seen.push("card-deleted")), onCardEvent("card-deleted-failed", ({ card }) => seen.push(card.id === 5 ? "card-deleted-failed" : "?"))];
    const frame = renderTaskDetails({
      routes: {
        [`GET /card/${uuidOf(5)}`]: detailAnswer(CARD),
        "DELETE /card/5": async () => {
          await answered;
          return HttpResponse.json({ message: "x" }, { status });
        },
      },
      children: <TaskDeleteDialog open onOpenChange={() => undefined} card={CARD} />,
    });
    const key = queryKeys.pipelinesCards(VENDAS.id);
    act(() => frame.queryClient.setQueryData(key, pipelinesCards([{ id: 4 }, { card_id: 5 }])));
    act(() => frame.steering.details.openTask(uuidOf(5)));
    await waitFor(() => expect(frame.steering.details.isOpen).toBe(true));

    const dialog = await screen.findByRole("alertdialog");
    await userEvent.click(within(dialog).getByRole("button", { name: "Excluir" }));
    await waitFor(() => expect(frame.steering.details.isOpen).toBe(false));
    const column = () => (frame.queryClient.getQueryData(key) as ReturnType<typeof pipelinesCards>).pages[0]?.pipelines[0];
    await waitFor(() => expect([column()?.cards.length, column()?.total_cards, seen]).toEqual([1, 1, ["card-deleted"]]));

    answer();
    expect(await screen.findByText(message)).toBeInTheDocument();
    expect(seen).toEqual(events);
    expect([column()?.cards.length, column()?.total_cards]).toEqual([cardsLeft, cardsLeft]);
    const call = frame.calls.find((request) => request.method === "DELETE");
    expect(call?.query).toEqual({ destroy: "true" });
    stops.forEach((stop) => stop());
  });
});
