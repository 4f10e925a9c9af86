import { act, render, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ANA, scriptApi, signIn, type ApiCall } from "../core/enterprise/testing";
import type { ChannelHandlers } from "../core/realtime/channelHooks";
import { AuthProvider } from "../core/session/AuthProvider";
import { ChatReadStateUpdates } from "./ChatReadStateUpdates";
import { ACME, ChatHarness, chatListAnswer, chatProbe, newQueryClient } from "./testing";

const channel = vi.hoisted(() => ({ userId: null as unknown, handlers: {} as ChannelHandlers }));

vi.mock("../core/realtime/realtimeClient", () => ({
  realtimeClient: { connection: { bind: () => undefined, unbind: () => undefined } },
  useUserChannel: (userId: unknown, handlers: ChannelHandlers) => {
    channel.userId = userId;
    channel.handlers = handlers;
  },
}));

let calls: ApiCall[];

beforeEach(() => {
  signIn();
  calls = scriptApi({
    "GET /auth/me": () => HttpResponse.json({ ...ANA, presence: { status: "online", dnd: false } }),
    "GET /chats": chatListAnswer({ directs: [{ id: 12, name: "Bruno", kind: "direct", unread_messages: 4, unread_mentions: 2 }] }),
  });
});

async function renderUpdates() {
  const probe = chatProbe();
  render(
    <AuthProvider>
      <ChatHarness queryClient={newQueryClient()} enterprise={ACME}>
        <ChatReadStateUpdates />
        <probe.Probe />
      </ChatHarness>
    </AuthProvider>,
  );
  await waitFor(() => expect(probe.current().chats[12]).toBeDefined());
  return probe.current;
}

const deliver = (event: string, data: unknown) => act(() => channel.handlers[event]?.(data));

describe("the chats' read state from the user channel", () => {
  it("binds only the read-state events of the signed-in user's channel", async () => {
    await renderUpdates();
    expect(channel.userId).toBe(ANA.id);
    expect(Object.keys(channel.handlers).sort()).toEqual(["chat.unread.updated", "chat.user.readed"]);
  });

  it("merges another user's read and an unread mark into the chat", async () => {
    const current = await renderUpdates();
    deliver("chat.user.readed", { user_id: ANA.id, chat_id: 12, unread_messages: 0 });
    expect(current().chats[12]).toMatchObject({ unread_messages: 4, unread_mentions: 2 });

    deliver("chat.user.readed", { user_id: 2, chat_id: "12", unread_messages: 0 });
    expect(current().chats[12]).toMatchObject({ unread_messages: 0, unread_mentions: 0 });

    deliver("chat.unread.updated", { chat_id: 12, unread_messages: 1, manually_unread: true });
    expect(current().chats[12]).toMatchObject({ unread_messages: 1, manually_unread: true });
  });

  it.each(["12/../13", "12abc", "1e1", null])("refuses the chat id %j", async (chatId) => {
    const current = await renderUpdates();
    const before = current().chats;
    deliver("chat.unread.updated", { chat_id: chatId, unread_messages: 0 });
    deliver("chat.unread.updated", { chat_id: 41, unread_messages: 0 });
    await waitFor(() => expect(calls.some((call) => call.path === "/chats/41")).toBe(true));
    expect(current().chats).toBe(before);
    expect(calls.filter((call) => call.path.startsWith("/chats/")).map((call) => call.path)).toEqual(["/chats/41"]);
  });
});
