import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { renderHook, waitFor } from "@testing-library/react";
import { delay, HttpResponse } from "msw";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { queryKeys } from "../core/query/queryKeys";
import { clearOfflineStore } from "../offline/clearOfflineStore";
import { readCardDetailFromLocal } from "../offline/localReaders";
import { mirrorRows } from "../offline/mirrorRows";
import { offlineDb } from "../offline/offlineDb";
import { answerApi } from "../test/apiAnswers";
import { useCardDetail } from "./useCardDetail";

const UUID = "2b6f1c1e-8d3a-4c5e-9f10-1a2b3c4d5e6f";
const DETAIL_PATH = `GET /card/${UUID}`;
const entries = (count: number) => Array.from({ length: count }, (_, index) => ({ id: index + 1 }));
const detail = (title: string, fields: Record<string, unknown> = {}) => ({
  card: { id: 7, uuid: UUID, title, ...fields },
  history: { data: entries(5), total_count: 9 },
  comments: { data: [{ id: 1 }] },
});

let queryClient: QueryClient;
const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
const title = (data: unknown) => (data as { card?: { title?: string } } | undefined)?.card?.title;

beforeEach(async () => {
  queryClient = new QueryClient();
  await clearOfflineStore();
});

describe("useCardDetail", () => {
  it("shows the stored detail first, then the server's, and mirrors it", async () => {
    await mirrorRows(offlineDb.cardDetails, [{ id: 7, uuid: UUID, payload: detail("stored") }]);
    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => (release = resolve));
    const calls = answerApi({
      [DETAIL_PATH]: async () => {
        await held;
        return HttpResponse.json(detail("fresh", { annexes_count: 3 }));
      },
    });
    const { result } = renderHook(() => useCardDetail(` ${UUID} `), { wrapper });
    await waitFor(() => expect(title(result.current.data)).toBe("stored"));
    release();
    await waitFor(() => expect(title(result.current.data)).toBe("fresh"));
    expect(result.current.data?.card.attachments_count).toBe(3);
    expect(calls[0]?.query).toEqual({ include: "history,comments", history_limit: "5", comments_limit: "20" });
    expect(queryClient.getQueryData(queryKeys.cardComments(7))).toEqual([{ id: 1 }]);
    await waitFor(async () => expect(title(await readCardDetailFromLocal(UUID))).toBe("fresh"));
  });

  it("lets a cache entry written while the disk read runs win", async () => {
    await mirrorRows(offlineDb.cardDetails, [{ id: 7, uuid: UUID, payload: detail("stored") }]);
    answerApi({ [DETAIL_PATH]: () => new Promise<Response>(() => undefined) });
    const { result } = renderHook(() => useCardDetail(UUID), { wrapper });
    queryClient.setQueryData(queryKeys.cardDataV2(UUID), detail("written"));
    await readCardDetailFromLocal(UUID);
    await delay(50);
    expect(title(result.current.data)).toBe("written");
  });

  it.each([
    ["keeps a longer cached history", 8, 8],
    ["replaces a shorter one", 2, 5],
  ])("%s", async (_name, cached, kept) => {
    queryClient.setQueryData(queryKeys.cardHistory(UUID), entries(cached));
    answerApi({ [DETAIL_PATH]: () => HttpResponse.json(detail("fresh")) });
    const { result } = renderHook(() => useCardDetail(UUID), { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(queryClient.getQueryData<unknown[]>(queryKeys.cardHistory(UUID))).toHaveLength(kept);
  });

  it("does not retry a 404, and loads nothing for an unusable uuid", async () => {
    const calls = answerApi({ [DETAIL_PATH]: () => HttpResponse.json({ message: "no" }, { status: 404 }) });
    const { result } = renderHook(() => useCardDetail(UUID), { wrapper });
    await waitFor(() => expect(result.current.isError).toBe(true));
    renderHook(() => useCardDetail(`temp-${UUID}`), { wrapper });
    renderHook(() => useCardDetail(UUID, { enabled: false }), { wrapper });
    await delay(50);
    expect(calls).toHaveLength(1);
  });
});
