import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { listOpenActions } from "../../offline/actionEntities";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { offlineDb } from "../../offline/offlineDb";
import { fromServerRow } from "../../offline/rowStamps";
import { answerApi } from "../../test/apiAnswers";
import { enqueueCardUpdate } from "../data/cardActions";
import { useDeleteCardMutation } from "./useDeleteCardMutation";

beforeEach(async () => {
  await clearOfflineStore();
});

const CARD = { id: 5, uuid: "5b0e8c1a-2d3f-4a5b-8c6d-7e8f9a0b1c2d", title: "Proposta", pipeline_id: 91 };
const pages = (...ids: number[]) => ({ pages: [{ pipelines: [{ id: 91, total_cards: ids.length, cards: ids.map((id) => ({ card_id: id })) }] }] });

function setUp() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  const { result } = renderHook(() => useDeleteCardMutation(["inbox"], [queryKeys.pipelinesCards(40)]), { wrapper });
  return { client, result };
}

describe("a card delete that does not go through", () => {
  it.each([
    ["refused", "DELETE /card/5", 403, false],
    ["canceled by the refusal of an earlier change of the card", "PATCH /card/5", 422, true],
  ])("when %s, puts the stored row and the pages back, leaving a page rewritten meanwhile to its refetch", async (_case, route, status, earlierChange) => {
    let release: (value?: unknown) => void = () => undefined;
    const answered = new Promise((resolve) => (release = resolve));
    const calls = answerApi({
      [route]: async () => {
        await answered;
        return HttpResponse.json({ message: "Sem permissão." }, { status });
      },
    });
    await offlineDb.cards.put(fromServerRow(CARD));
    const { client, result } = setUp();
    const listed = [...queryKeys.pipelinesCards(40), "list"];
    const rewritten = [...queryKeys.pipelinesCards(40), "calendar"];
    const inbox = queryKeys.inbox(1);
    act(() => {
      client.setQueryData(listed, pages(5, 4));
      client.setQueryData(rewritten, pages(5));
      client.setQueryData(inbox, { data: [{ id: 5 }] });
    });
    if (earlierChange) await enqueueCardUpdate({ op: "update", cardId: 5, title: "Outra" });
    const stored = () => offlineDb.cards.where("serverId").equals(5).first();

    act(() => result.current.mutate({ cardId: "5", destroy: true }));
    await waitFor(async () => expect(await stored()).toMatchObject({ deleted: 1, dirty: 1 }));
    await waitFor(() => expect(client.getQueryData(listed)).toEqual(pages(4)));
    expect(client.getQueryData(rewritten)).toEqual(pages());
    const arrived = pages(6);
    act(() => {
      client.setQueryData(rewritten, arrived);
      client.setQueryData(inbox, { data: [{ id: 5 }, { id: 7 }] });
    });
    release();

    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(await stored()).toMatchObject({ ...CARD, deleted: 0, dirty: 0 });
    expect(await listOpenActions()).toEqual([]);
    expect(client.getQueryData(listed)).toEqual(pages(5, 4));
    expect(client.getQueryData(rewritten)).toEqual(arrived);
    expect(client.getQueryData(inbox)).toEqual({ data: [{ id: 5 }, { id: 7 }] });
    expect(calls.some((call) => call.method === "DELETE")).toBe(!earlierChange);
  });
});
