import type { QueryClient } from "@tanstack/react-query";
import { act, render, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { scriptApi, signIn, type ApiCall } from "../core/enterprise/testing";
import type { Enterprise } from "../core/enterprise/enterpriseContext";
import type { Chat } from "./chat";
import { useChatContext } from "./ChatProvider";
import { ACME, BETA, ChatHarness, chatListAnswer, chatProbe, newQueryClient } from "./testing";
import { useToggleChatFavorite } from "./useToggleChatFavorite";

const BRUNO: Chat = { id: 12, name: "Bruno", kind: "direct", unread_messages: 2, avatar: { kind: "user", user_id: 2 }, status: "offline" };
const GERAL: Chat = { id: 13, name: "Geral", kind: "enterprise", is_favorite: true, unread_messages: 0 };

let queryClient: QueryClient;

beforeEach(() => {
  signIn();
  queryClient = newQueryClient();
});

afterEach(() => queryClient.clear());

function renderProvider(enterprise: Enterprise | null = ACME, extra?: ReactNode) {
  const probe = chatProbe();
  const tree = (at: Enterprise | null) => (
    <ChatHarness queryClient={queryClient} enterprise={at}>
      <probe.Probe />
      {extra}
    </ChatHarness>
  );
  const view = render(tree(enterprise));
  const switchTo = (next: Enterprise | null) => view.rerender(tree(next));
  return { current: probe.current, switchTo };
}

async function renderWithList(routes: Record<string, (call: ApiCall) => Response | Promise<Response>> = {}, extra?: ReactNode) {
  const calls = scriptApi({ "GET /chats": chatListAnswer({ directs: [BRUNO], favorites: [GERAL] }), ...routes });
  const provider = renderProvider(ACME, extra);
  await waitFor(() => expect(Object.keys(provider.current().chats)).toEqual(["12", "13"]));
  return { ...provider, calls };
}

const stored = (key: string): unknown => JSON.parse(window.sessionStorage.getItem(key) ?? "null");
const chatFetches = (calls: ApiCall[]) => calls.filter((call) => /^\/chats\/\d+$/.test(call.path));

describe("the chat map", () => {
  it("merges a change into a known chat as a new map and stores it", async () => {
    const { current } = await renderWithList();
    const before = current().chats;
    act(() => current().updateChat({ id: "12", unread_messages: 5, kind: "connection" }));
    expect(current().chats).not.toBe(before);
    expect(current().chats[12]).toEqual({ ...BRUNO, unread_messages: 5, kind: "connect" });
    expect(current().chats[13]).toBe(before[13]);
    expect(stored("chat:chats")).toMatchObject({ 12: { unread_messages: 5 } });
  });

  it("fetches an unknown chat once in the given enterprise and lays every change on top", async () => {
    const { current, calls } = await renderWithList({
      "GET /chats/40": () => HttpResponse.json({ data: { id: 40, name: "Nova", unread_messages: 0, unread_mentions: 0 } }),
    });
    act(() => {
      current().updateChat({ id: 40, unread_messages: 1 }, BETA.uuid);
      current().updateChat({ id: 40, unread_mentions: 1 }, BETA.uuid);
    });
    await waitFor(() => expect(current().chats[40]).toEqual({ id: 40, name: "Nova", unread_messages: 1, unread_mentions: 1 }));
    const [fetch, ...others] = chatFetches(calls);
    expect(others).toEqual([]);
    expect(fetch?.headers.get("X-Enterprise-Id")).toBe(BETA.uuid);
  });

  it("logs a failed fetch and leaves the map as it was", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { current } = await renderWithList({ "GET /chats/40": () => HttpResponse.json({}, { status: 500 }) });
    const before = current().chats;
    act(() => current().updateChat({ id: 40, unread_messages: 1 }));
    await waitFor(() => expect(error).toHaveBeenCalledWith("Error fetching chat:", expect.anything()));
    expect(current().chats).toBe(before);
  });

  it.each(["12abc", "../12", "0", "-4", "1e3", ""])("refuses the chat id %j", async (id) => {
    const { current, calls } = await renderWithList();
    const before = current().chats;
    act(() => {
      current().updateChat({ id, unread_messages: 0 });
      current().updateChat({ id: 41 });
    });
    await waitFor(() => expect(chatFetches(calls).map((call) => call.path)).toEqual(["/chats/41"]));
    expect(current().chats).toBe(before);
  });

  it("does not bring back a removed chat unless forced", async () => {
    const { current, calls } = await renderWithList({ "GET /chats/12": () => HttpResponse.json({ data: BRUNO }) });
    act(() => current().removeChat(12));
    expect(current().chats[12]).toBeUndefined();
    expect(stored("chat:hiddenChatIds")).toEqual([12]);

    const fetched = () => chatFetches(calls).map((call) => call.path);
    act(() => {
      current().updateChat({ id: 12, unread_messages: 9 });
      current().updateChat({ id: 41 });
    });
    await waitFor(() => expect(fetched()).toEqual(["/chats/41"]));

    act(() => current().updateChat({ id: 12, unread_messages: 8 }, undefined, { force: true }));
    await waitFor(() => expect(current().chats[12]).toMatchObject({ name: "Bruno", unread_messages: 8 }));
    expect(fetched()).toEqual(["/chats/41", "/chats/12"]);
    expect(stored("chat:hiddenChatIds")).toEqual([]);
  });

  it("sums the unread counts by notification level", async () => {
    scriptApi({
      "GET /chats": chatListAnswer({
        directs: [{ id: 1, unread_messages: 2, notification_level: "all" }, { id: 2, unread_messages: 4, kind: "direct" }],
        channel: [
          { id: 3, unread_messages: 5, unread_mentions: 1, notification_level: "mentions" },
          { id: 4, unread_messages: 3, unread_mentions: 3, notification_level: "none" },
          { id: 5, notification_level: "mentions" },
        ],
      }),
    });
    const { current } = renderProvider();
    await waitFor(() => expect(current().totalUnreadMessages()).toBe(7));
  });

  it("flips the favourite at once, in the map and the current chat, and puts it back when refused", async () => {
    let answer: (response: Response) => void = () => undefined;
    const toggle: { mutation: ReturnType<typeof useToggleChatFavorite> | null } = { mutation: null };
    function Toggle() {
      toggle.mutation = useToggleChatFavorite();
      return null;
    }
    const { current } = await renderWithList({ "POST /chats/13/favorite": () => new Promise<Response>((resolve) => (answer = resolve)) }, <Toggle />);
    act(() => current().setCurrentChat(GERAL));

    act(() => toggle.mutation?.mutate({ chatId: 13, isFavorite: true }));
    await waitFor(() => expect(current().chats[13]?.is_favorite).toBe(false));
    expect(current().currentChat?.is_favorite).toBe(false);

    answer(HttpResponse.json({}, { status: 500 }));
    await waitFor(() => expect(current().chats[13]?.is_favorite).toBe(true));
    expect(current().currentChat?.is_favorite).toBe(true);
    expect(stored("chat:currentChat")).toMatchObject({ id: 13, is_favorite: true });
  });
});

describe("the stored chat state", () => {
  it("starts from the tab's copy and empties all of it when the enterprise changes", async () => {
    window.sessionStorage.setItem("chat:chats", JSON.stringify({ 12: BRUNO, bad: { name: "no id" } }));
    window.sessionStorage.setItem("chat:currentChat", JSON.stringify(BRUNO));
    window.sessionStorage.setItem("chat:hiddenChatIds", JSON.stringify([16, "x"]));
    const calls = scriptApi({ "GET /chats": () => new Promise<Response>(() => undefined) });
    const { current, switchTo } = renderProvider();
    expect(current().chats).toEqual({ 12: BRUNO });
    expect(current().currentChat).toEqual(BRUNO);

    act(() => {
      current().updateChat({ id: 16 });
      current().updateChat({ id: 17 });
    });
    await waitFor(() => expect(chatFetches(calls).map((call) => call.path)).toEqual(["/chats/17"]));

    switchTo(BETA);
    expect(current().chats).toEqual({});
    expect(current().currentChat).toBeNull();
    for (const key of ["chat:chats", "chat:currentChat", "chat:hiddenChatIds"]) expect(window.sessionStorage.getItem(key)).toBeNull();
  });

  it("keeps working when the store is full", async () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    });
    const { current } = await renderWithList();
    act(() => {
      current().updateChat({ id: 12, unread_messages: 0 });
      current().setCurrentChat(BRUNO);
      current().removeChat(13);
    });
    expect(current().chats).toEqual({ 12: { ...BRUNO, unread_messages: 0 } });
    expect(current().currentChat).toEqual(BRUNO);
  });
});

describe("the page events", () => {
  const listFetches = (calls: ApiCall[]) => calls.filter((call) => call.path === "/chats").length;

  it("refetches the list after a reconnection and when an environment permission is withdrawn", async () => {
    const { calls } = await renderWithList();
    const fire = (event: Event) => act(() => void window.dispatchEvent(event));

    fire(new CustomEvent("oxel:environment-permission-updated", { detail: { id: 9, role_environment: "editor" } }));
    fire(new Event("oxel:ws-reconnected"));
    await waitFor(() => expect(listFetches(calls)).toBe(2));
    fire(new CustomEvent("oxel:environment-permission-updated", { detail: { id: 9, role_environment: null } }));
    await waitFor(() => expect(listFetches(calls)).toBe(3));
  });

  it("sets the partners' status from a presence snapshot's {members} and ignores any other shape", async () => {
    const { current } = await renderWithList();
    const snapshot = (detail: unknown) => act(() => void window.dispatchEvent(new CustomEvent("oxel:presence-snapshot", { detail })));
    const before = current().chats[12]?.status;
    snapshot([{ user_id: 2, status: "online", away_type: null }]);
    expect(current().chats[12]?.status).toBe(before);
    snapshot({ members: [{ id: 2, name: "", status: "online", away_type: null }] });
    expect(current().chats[12]?.status).toBe("online");
    expect(current().chats[13]).not.toHaveProperty("status");
  });
});

describe("typing", () => {
  it("lists who types in a chat and forgets them when they stop", async () => {
    const { current } = await renderWithList();
    act(() => {
      current().applyTyping(12, { id: 2, name: "Bruno" }, true);
      current().applyTyping("12", { id: 2, name: "Bruno" }, true);
      current().applyTyping(12, { id: 3, name: "Carla" }, true);
    });
    expect(current().typingByChatId[12]).toEqual([
      { id: 2, name: "Bruno" },
      { id: 3, name: "Carla" },
    ]);
    act(() => {
      current().applyTyping(12, { id: 2 }, false);
      current().applyTyping(12, { id: 3 }, false);
    });
    expect(current().typingByChatId).toEqual({});
  });
});

it("refuses the hook outside the provider", () => {
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  expect(() => renderHook(() => useChatContext())).toThrow("useChatContext must be used within a ChatProvider");
});
