import { act, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { describe, expect, it } from "vitest";
import { answerApi } from "../../test/apiAnswers";
import { renderWithRouting } from "./desktop/testing";
import { useNotificationChannels, useNotificationPreferences, useSaveNotificationPreferences, useSetChatNotificationLevel } from "./preferences";

const SCHEDULE = { enabled: false, start: "22:00", end: "07:00", days: [1, 2, 3], timezone: "America/Recife" };

describe("the notification preferences", () => {
  it("saves a part of the record and merges it into the cache, the schedule field by field", async () => {
    const calls = answerApi({
      "GET /user-preferences": () => HttpResponse.json({ data: { notifications: { deliver_desktop: false, dnd: SCHEDULE } } }),
      "POST /user-preferences": () => HttpResponse.json({}),
    });
    const { result } = renderWithRouting(() => ({ record: useNotificationPreferences(), save: useSaveNotificationPreferences() }));
    await waitFor(() => expect(result.current.record.data?.dnd).toEqual(SCHEDULE));

    await act(() => result.current.save.mutateAsync({ dnd: { enabled: true }, deliver_desktop: true }));
    expect(calls.at(-1)?.body).toEqual({ notifications: { dnd: { enabled: true }, deliver_desktop: true } });
    expect(result.current.record.data).toMatchObject({ deliver_desktop: true, dnd: { ...SCHEDULE, enabled: true } });
  });

  it("asks for nothing while no enterprise is current", async () => {
    const calls = answerApi({});
    const { result } = renderWithRouting(() => useNotificationPreferences(), null);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(result.current.fetchStatus).toBe("idle");
    expect(calls).toEqual([]);
  });
});

describe("the chats' notification levels", () => {
  const chats = [
    { id: 12, name: "Bruno", notification_level: "all" },
    { id: 13, name: "Geral", notification_level: "mentions" },
  ];

  it("shows a new level at once and the old one again when the server refuses", async () => {
    let answer: (response: Response) => void = () => undefined;
    const calls = answerApi({
      "GET /user-preferences": () =>
        HttpResponse.json({ data: { channels: { data: chats, meta: { current_page: 1, last_page: 1, per_page: 20, total: 2 } } } }),
      "PUT /chats/12/notification-level": () => new Promise<Response>((resolve) => (answer = resolve)),
    });
    const { result } = renderWithRouting(() => ({ channels: useNotificationChannels(), setLevel: useSetChatNotificationLevel() }));
    const levels = () => result.current.channels.data?.pages.flatMap((page) => page.data.map((chat) => chat.notification_level));
    await waitFor(() => expect(levels()).toEqual(["all", "mentions"]));
    expect(calls[0]?.query).toEqual({ channels_page: "1", channels_per_page: "20" });

    act(() => result.current.setLevel.mutate({ chatId: 12, level: "none" }));
    await waitFor(() => expect(levels()).toEqual(["none", "mentions"]));
    expect(calls.at(-1)?.body).toEqual({ level: "none" });
    answer(HttpResponse.json({ message: "no" }, { status: 500 }));
    await waitFor(() => expect(result.current.setLevel.isError).toBe(true));
    expect(levels()).toEqual(["all", "mentions"]);
  });

  it("reads an answer without channels as an empty last page", async () => {
    answerApi({ "GET /user-preferences": () => HttpResponse.json({ data: { notifications: {} } }) });
    const { result } = renderWithRouting(() => useNotificationChannels());
    await waitFor(() => expect(result.current.data?.pages).toEqual([{ data: [], meta: { current_page: 1, last_page: 1, per_page: 20, total: 0 } }]));
    expect(result.current.hasNextPage).toBe(false);
  });
});
