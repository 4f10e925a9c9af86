import { QueryClientProvider, type InfiniteData } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { answerApi, type ApiCall } from "../../../test/apiAnswers";
import { queryClient } from "../../query/queryClient";
import { queryKeys } from "../../query/queryKeys";
import { refreshInbox } from "../refreshInbox";
import { INBOX_CHANNEL, useInboxBroadcastListener } from "./inboxBroadcast";
import { useMarkAllNotificationsRead, useMarkNotificationRead } from "./inboxMutations";
import type { InboxNotification, InboxPage } from "./inboxNotification";
import { useInboxNotificationPages, useInboxNotifications } from "./inboxQueries";

const removals = vi.hoisted(() => [] as unknown[]);
vi.mock("../desktop/records", () => ({ removeDesktopNotifications: (key: unknown) => removals.push(key) }));

const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";

const item = (id: number, fields: Partial<InboxNotification> = {}): InboxNotification => ({
  id,
  notification_type: "card",
  verified: false,
  card_id: id * 10,
  context: { type: "card_comment" },
  ...fields,
});

const page = (items: InboxNotification[], current = 1, last = 1) => ({ data: { data: items, current_page: current, last_page: last } });

afterEach(() => {
  queryClient.clear();
  removals.length = 0;
});

const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;

/** Answers the inbox with pages by number; the read marks as `verify` says. */
function answerInbox(pages: Record<number, InboxNotification[]>, verify: () => Response = () => HttpResponse.json({})): ApiCall[] {
  return answerApi({
    "GET /notifications": (call) => {
      const number = Number(call.query.page);
      return HttpResponse.json(page(pages[number] ?? [], number, Object.keys(pages).length));
    },
    "POST /notifications/1/verify": verify,
    "POST /notifications/verify-all": verify,
  });
}

function renderInbox() {
  return renderHook(
    () => ({
      single: useInboxNotifications(1, "inbox", ACME),
      paged: useInboxNotificationPages(undefined, ACME),
    }),
    { wrapper },
  );
}

const readFlags = () => {
  const single = queryClient.getQueryData<InboxPage>(queryKeys.notifications(1, "inbox", ACME));
  const paged = queryClient.getQueryData<InfiniteData<InboxPage>>(queryKeys.notifications("infinite", undefined, ACME));
  return {
    single: single?.data.map((entry) => entry.verified),
    paged: paged?.pages.flatMap((entry) => entry.data.map((one) => one.verified)),
  };
};

describe("the inbox queries", () => {
  it("asks for each page with its status and enterprise, and pages while the current page is before the last", async () => {
    const calls = answerInbox({ 1: [item(1)], 2: [item(2)] });
    const { result } = renderInbox();
    await waitFor(() => expect(result.current.paged.hasNextPage).toBe(true));
    await act(() => result.current.paged.fetchNextPage());
    await waitFor(() => expect(result.current.paged.hasNextPage).toBe(false));
    expect(calls.map((call) => call.query)).toEqual([
      { page: "1", status: "inbox", enterprise_uuid: ACME },
      { page: "1", enterprise_uuid: ACME },
      { page: "2", enterprise_uuid: ACME },
    ]);
  });

  it.each([{}, { data: null }, { data: { data: "none" } }, []])("reads the answer %j as an empty page", async (answer) => {
    answerApi({ "GET /notifications": () => HttpResponse.json(answer) });
    const { result } = renderHook(() => useInboxNotifications(3), { wrapper });
    await waitFor(() => expect(result.current.data).toEqual({ data: [], current_page: 3, last_page: 3 }));
  });
});

describe("the read marks", () => {
  it("shows an item read at once in the paged and single-page lists and unread again when the server refuses", async () => {
    let refuse: (response: Response) => void = () => undefined;
    answerInbox({ 1: [item(1), item(2)], 2: [item(1)] }, () => new Promise<Response>((resolve) => (refuse = resolve)) as never);
    const { result } = renderInbox();
    await waitFor(() => expect(result.current.single.data).toBeDefined());
    await act(() => result.current.paged.fetchNextPage());
    const mark = renderHook(() => useMarkNotificationRead(1), { wrapper });

    act(() => mark.result.current.mutate());
    await waitFor(() => expect(readFlags()).toEqual({ single: [true, false], paged: [true, false, true] }));
    refuse(HttpResponse.json({ message: "no" }, { status: 500 }));
    await waitFor(() => expect(mark.result.current.isError).toBe(true));
    expect(readFlags()).toEqual({ single: [false, false], paged: [false, false, false] });
    expect(removals).toEqual([]);
  });

  it("removes the read item's desktop notifications by its id and card id, and tells the other tabs", async () => {
    answerInbox({ 1: [item(1, { card_id: 77 }), item(2)] });
    const otherTab = new BroadcastChannel(INBOX_CHANNEL);
    const heard: unknown[] = [];
    otherTab.onmessage = (event) => heard.push(event.data);
    const { result } = renderInbox();
    await waitFor(() => expect(result.current.single.data).toBeDefined());
    const mark = renderHook(() => useMarkNotificationRead(1), { wrapper });
    const markAll = renderHook(() => useMarkAllNotificationsRead(3), { wrapper });

    await act(() => mark.result.current.mutateAsync());
    await act(() => markAll.result.current.mutateAsync());
    expect(removals).toEqual([{ notificationId: 1 }, { cardId: 77 }, { enterpriseId: 3 }]);
    await waitFor(() => expect(heard).toEqual([{ type: "verify", id: 1 }, { type: "verify-all" }]));
    otherTab.close();
  });

  it("applies another tab's reads, calls onReadAll on a read-all and drops other messages", async () => {
    answerInbox({ 1: [item(1), item(2), item(3)] });
    const onReadAll = vi.fn();
    const { result } = renderHook(
      () => {
        useInboxBroadcastListener(onReadAll);
        return useInboxNotifications(1, "inbox", ACME);
      },
      { wrapper },
    );
    await waitFor(() => expect(result.current.data).toBeDefined());
    const otherTab = new BroadcastChannel(INBOX_CHANNEL);

    for (const message of [{ type: "verify", id: "2" }, { type: "verify" }, "verify-all", null, { type: "verify", id: 2 }]) otherTab.postMessage(message);
    await waitFor(() => expect(readFlags().single).toEqual([false, true, false]));
    expect(onReadAll).not.toHaveBeenCalled();
    otherTab.postMessage({ type: "verify-all" });
    await waitFor(() => expect(onReadAll).toHaveBeenCalledOnce());
    expect(readFlags().single).toEqual([true, true, true]);
    otherTab.close();
  });
});

describe("refreshInbox", () => {
  it("fetches the shown inbox once after a burst of calls", async () => {
    const calls = answerInbox({ 1: [item(1)] });
    const { result } = renderHook(() => useInboxNotifications(1, "inbox", ACME), { wrapper });
    await waitFor(() => expect(result.current.data).toBeDefined());
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      for (let call = 0; call < 10; call++) {
        refreshInbox();
        await vi.advanceTimersByTimeAsync(39);
      }
      expect(calls).toHaveLength(1);
      await vi.advanceTimersByTimeAsync(400);
    } finally {
      vi.useRealTimers();
    }
    await waitFor(() => expect(calls).toHaveLength(2));
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(calls).toHaveLength(2);
  });
});
