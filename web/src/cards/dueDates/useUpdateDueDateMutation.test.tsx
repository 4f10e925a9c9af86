import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { listOpenActions } from "../../offline/actionEntities";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { readCardDetailFromLocal } from "../../offline/localReaders";
import { offlineDb } from "../../offline/offlineDb";
import { fromServerRow } from "../../offline/rowStamps";
import { runQueue } from "../../offline/queue/runQueue";
import { answerApi } from "../../test/apiAnswers";
import { useUpdateDueDateMutation } from "./useUpdateDueDateMutation";

beforeEach(async () => {
  await clearOfflineStore();
});

afterEach(() => runQueue());

const SUB = { id: 503, uuid: "9c0d1e2f-3a4b-4c5d-8e7f-8091a2b3c4d5", title: "Revisar", due_start: null, due_end: null };
const LIST_KEY = queryKeys.subtask(501, "pending", "", "none", "sort_card", "", {});

/** The card in the local store, where a uuid finds its server id. */
const offlineCard = (id: number, uuid: string) => offlineDb.cards.put(fromServerRow({ id, uuid }));

function setUp() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  client.setQueryData(LIST_KEY, { pages: [{ data: [SUB, { ...SUB, id: 504, uuid: "other" }], total: 2 }], pageParams: [1] });
  client.setQueryData(queryKeys.cardDataV2(SUB.uuid), { card: { ...SUB } });
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  const { result } = renderHook(() => useUpdateDueDateMutation(), { wrapper });
  const row = () => (client.getQueryData(LIST_KEY) as { pages: { data: (typeof SUB)[] }[] }).pages[0].data;
  const detail = () => (client.getQueryData(queryKeys.cardDataV2(SUB.uuid)) as { card: typeof SUB }).card;
  return { result, row, detail };
}

describe("a due-date change of a card named by its uuid", () => {
  it("shows at once on its subtask row and its detail, found by uuid, and keeps the server's dates", async () => {
    let release: () => void = () => undefined;
    const answered = new Promise<void>((resolve) => (release = resolve));
    const calls = answerApi({
      "PUT /card/503/subtask/update-dates": async () => {
        await answered;
        return HttpResponse.json({ card: { ...SUB, due_start: "2026-05-12 09:00:00" } });
      },
      "GET /card/get-with-relatition/503": () => HttpResponse.json({ card: { ...SUB, due_start: "2026-05-12 09:00:00", due_end: null } }),
    });
    await offlineCard(SUB.id, SUB.uuid);
    const { result, row, detail } = setUp();
    act(() => result.current.mutate({ cardId: SUB.uuid, dueDate: "2026-05-12 09:00:00" }));
    await waitFor(() => expect(row()[0]).toMatchObject({ due_start: "2026-05-12 09:00:00", due_end: "2026-05-12 09:00:00" }));
    expect(detail().due_start).toBe("2026-05-12 09:00:00");
    expect(row()[1].due_start).toBeNull();
    release();
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(row()[0]).toMatchObject({ due_start: "2026-05-12 09:00:00", due_end: null });
    expect(calls.map((call) => `${call.method} ${call.path}`)).toEqual(["PUT /card/503/subtask/update-dates", "GET /card/get-with-relatition/503"]);
  });

  it("puts the rows back when it is refused", async () => {
    answerApi({ "PUT /card/503/subtask/update-dates": () => HttpResponse.json({ message: "Sem permissão." }, { status: 403 }) });
    await offlineCard(SUB.id, SUB.uuid);
    const { result, row, detail } = setUp();
    act(() => result.current.mutate({ cardId: SUB.uuid, dueDate: "2026-05-12 09:00:00" }));
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(row()[0].due_start).toBeNull();
    expect(detail().due_start).toBeNull();
  });

  it("keeps the old dates in the offline store when it is refused, so a reload shows them", async () => {
    answerApi({ "PUT /card/503/subtask/update-dates": () => HttpResponse.json({ message: "Sem permissão." }, { status: 403 }) });
    await offlineCard(SUB.id, SUB.uuid);
    const { result } = setUp();
    act(() => result.current.mutate({ cardId: SUB.uuid, dueDate: "2026-05-12 09:00:00" }));
    await waitFor(() => expect(result.current.isError).toBe(true));
    await waitFor(async () => expect((await listOpenActions()).length).toBe(0));
    await waitFor(async () => {
      const stored = await offlineDb.cards.where("uuid").equals(SUB.uuid).first();
      expect(stored?.dirty).toBe(0);
      expect(stored?.due_start ?? null).toBeNull();
      const detail = (await readCardDetailFromLocal(SUB.uuid)) as { card?: typeof SUB } | undefined;
      expect(detail?.card?.due_start ?? null).toBeNull();
    });
  });
});
