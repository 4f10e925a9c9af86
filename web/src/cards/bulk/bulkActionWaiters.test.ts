import { QueryClient } from "@tanstack/react-query";
import type { AxiosResponse } from "axios";
import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { apiClient } from "../../core/http/clients";
import { queryKeys } from "../../core/query/queryKeys";
import { answerApi } from "../../test/apiAnswers";
import { BULK_POLL_INTERVAL_MS, BULK_POLL_ROUNDS, settleBulkAction, waitForBulkAction } from "./bulkActionWaiters";
import { userCardEvents } from "../cardEvents";

const RECORD = { id: 5, action: "delete", status: "completed", succeeded: 2, skipped_count: 1, skipped: [{ id: 9 }], error_message: null };
const MAPPED = { bulk_action_id: 5, action: "delete", succeeded_count: 2, skipped_count: 1, skipped: [{ id: 9 }], status: "completed", error_message: null };
const EVENT = { bulk_action_id: 5, action: "delete", status: "completed", succeeded: 2, skipped_count: 1, skipped: [{ id: 9 }], error_message: null };

beforeEach(() => vi.useFakeTimers({ shouldAdvanceTime: true }));
afterEach(() => vi.useRealTimers());

const round = () => vi.advanceTimersByTimeAsync(BULK_POLL_INTERVAL_MS);

describe("waitForBulkAction", () => {
  it("polls every 8 s until the action is finished, ignoring failed polls", async () => {
    let polls = 0;
    const answers = [
      () => HttpResponse.json({ message: "down" }, { status: 500 }),
      () => HttpResponse.json({ data: { ...RECORD, status: "running" } }),
    ];
    answerApi({ "GET /bulk-actions/5": () => (answers[polls++] ?? (() => HttpResponse.json({ data: RECORD })))() });
    const result = waitForBulkAction(5);
    await round();
    await round();
    expect(polls).toBe(2);
    await round();
    await expect(result).resolves.toEqual(MAPPED);
    expect(settleBulkAction(EVENT)).toBe(false);
  });

  it("settles every caller of one id with the event, mapped as a poll is", async () => {
    const calls = answerApi({});
    const first = waitForBulkAction("5");
    const second = waitForBulkAction(5);
    expect(settleBulkAction(EVENT)).toBe(true);
    await expect(first).resolves.toEqual(MAPPED);
    await expect(second).resolves.toEqual(MAPPED);
    await round();
    expect(calls).toHaveLength(0);
  });

  it("settles nothing twice when the event comes after a poll settled", async () => {
    answerApi({ "GET /bulk-actions/5": () => HttpResponse.json(RECORD) });
    const settled = vi.fn();
    void waitForBulkAction(5).then(settled);
    await round();
    await vi.waitFor(() => expect(settled).toHaveBeenCalledTimes(1));
    expect(settleBulkAction({ ...EVENT, status: "failed" })).toBe(false);
    await Promise.resolve();
    expect(settled).toHaveBeenCalledTimes(1);
    expect(settled).toHaveBeenCalledWith(MAPPED);
  });

  it("gives up after 225 rounds with a failed result", async () => {
    // 225 requests through the mock are slow on a loaded machine: answer them in place.
    const poll = vi.spyOn(apiClient, "get").mockResolvedValue({ data: { data: { id: 6, status: "running" } } } as AxiosResponse);
    const result = waitForBulkAction(6);
    await vi.advanceTimersByTimeAsync(BULK_POLL_INTERVAL_MS * BULK_POLL_ROUNDS);
    await expect(result).resolves.toEqual({
      bulk_action_id: 6, action: "", succeeded_count: 0, skipped_count: 0, skipped: [], status: "failed", error_message: null,
    });
    expect(poll).toHaveBeenCalledTimes(BULK_POLL_ROUNDS);
    expect(poll).toHaveBeenLastCalledWith("/bulk-actions/6");
    expect(settleBulkAction({ bulk_action_id: 6, status: "completed" })).toBe(false);
  });
});

describe("the user channel's card events", () => {
  const setUp = () => {
    const queryClient = new QueryClient();
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");
    const handlers = userCardEvents({ queryClient, userId: 1, invalidateTrash: () => undefined });
    const keys = () => invalidate.mock.calls.map(([filters]) => filters?.queryKey);
    return { handlers, keys };
  };

  it.each<[string, Record<string, unknown>, unknown[]]>([
    ["a role change refreshes the card queries", { card_id: 3 }, [queryKeys.cardData(), queryKeys.cardDataV2()]],
    ["a role change without a card does nothing", {}, []],
  ])("%s", (_name, data, expected) => {
    const { handlers, keys } = setUp();
    handlers["private_card.role_updated"]?.(data);
    expect(keys()).toEqual(expected);
  });

  it("refreshes the parent's subtask lists for a new child and a finished bulk action", () => {
    const { handlers, keys } = setUp();
    handlers["private_card.child_created"]?.({ parent_card_id: 12 });
    handlers["card.bulk_action.completed"]?.({ bulk_action_id: 77, status: "running", parent_card_id: 13 });
    handlers["card.bulk_action.completed"]?.({ bulk_action_id: 77, status: "completed", parent_card_id: "14" });
    expect(keys()).toEqual([
      ["subtask", 12],
      ["subtask", 14],
      queryKeys.environmentBoard(),
      queryKeys.pipelinesCards(),
      queryKeys.pipelineCardsByColumn(),
      queryKeys.inbox(),
      queryKeys.cardDataV2(),
    ]);
  });

  it("hands a finished action to its waiter", async () => {
    answerApi({});
    const result = waitForBulkAction(8);
    setUp().handlers["card.bulk_action.completed"]?.({ ...EVENT, bulk_action_id: 8 });
    await expect(result).resolves.toEqual({ ...MAPPED, bulk_action_id: 8 });
  });
});
