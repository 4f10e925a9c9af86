import { describe, expect, it } from "vitest";
import { queryKeys } from "../../query/queryKeys";
import { chatNotificationText, handleChatMessage, shouldNotifyChatMessage } from "./chatMessages";
import type { Fields } from "./eventFields";
import { handlePush } from "./pushes";
import { ALWAYS_QUIET, CURRENT, OTHER, USER, preferences, shown, testContext } from "./testing";

const CHAT_ROUTE = `/c/${CURRENT.uuid}/chat/9/messages`;

function message(fields: Fields = {}): Fields {
  return { chat_id: 9, last_message: { id: 70, author: { id: 8, name: "Bruno" }, content: { text: "olá" }, ...fields } };
}

describe("shouldNotifyChatMessage", () => {
  const reply = { parent: { author: { id: 3 } } };
  it.each<[string, Parameters<typeof testContext>[0], Fields, string, boolean, boolean]>([
    ["an ordinary message", {}, message(), "all", false, true],
    ["the manual do-not-disturb", { user: { ...USER, dnd: true } }, message(), "all", false, false],
    ["desktop delivery off", { preferences: preferences({ deliver_desktop: false }) }, message(), "all", false, false],
    ["an active schedule", { preferences: preferences({ dnd: ALWAYS_QUIET }) }, message(), "all", false, false],
    ["level none without a mention", {}, message(), "none", false, false],
    ["level none with a direct mention", {}, message({ content: { text: "oi @Ana" } }), "none", false, true],
    ["level none with a broadcast", {}, message({ content: { text: "oi @here" } }), "none", false, false],
    ["level mentions with a broadcast", {}, message({ content: { text: "oi @here" } }), "mentions", false, true],
    ["level mentions without a mention", {}, message(), "mentions", false, false],
    ["level none, a thread reply with the user among the participants as text", {}, { ...message(reply), thread_participants: ["5"] }, "none", false, true],
    ["level none, a thread reply to the user's own message", {}, message({ parent: { author: { id: 5 } } }), "none", false, true],
    ["level none, a thread reply the user takes no part in", {}, { ...message(reply), thread_participants: [4] }, "none", false, false],
    ["the chat open in a focused window", {}, message(), "all", true, false],
    ["the chat open in a background window", { windowFocused: false }, message(), "all", true, true],
    ["active on the phone, window in the background", { windowFocused: false }, { ...message(), active_on_mobile: true }, "all", false, false],
    ["active on the phone, window focused", {}, { ...message(), active_on_mobile: true }, "all", false, true],
  ])("%s", (_case, overrides, data, level, viewing, expected) => {
    expect(shouldNotifyChatMessage(data, testContext(overrides), { level, viewing })).toBe(expected);
  });
});

describe("the texts of chat alerts", () => {
  const long = "a".repeat(150);
  it.each<[string, Fields, string, string]>([
    ["a direct chat", { ...message(), chat: { kind: "direct" } }, "Bruno", "olá"],
    ["a direct chat told by its channel", { ...message(), channel: "chat.direct.9" }, "Bruno", "olá"],
    ["a channel", { ...message(), chat: { kind: "channel", name: "geral" } }, "# geral", "Bruno: olá"],
    ["an environment", { ...message(), kind: "environment", chat_name: "Vendas" }, "Ambiente · Vendas", "Bruno: olá"],
    ["an enterprise chat", { ...message(), chat: { kind: "enterprise", name: "Acme" } }, "Empresa · Acme", "Bruno: olá"],
    ["a chat without a name", { ...message(), chat: { kind: "channel" } }, "Nova mensagem 🚀", "Bruno: olá"],
    ["a connection, named by the author's enterprise", { ...message(), chat: { kind: "connection", name: "Ponte" }, author_enterprise: { name: "Parceira" } }, "Bruno · Parceira", "olá"],
    ["another enterprise's message", { ...message(), chat: { kind: "direct" }, enterprise_id: OTHER.id }, "Bruno · Outra", "olá"],
    ["the current enterprise's message", { ...message(), chat: { kind: "direct" }, enterprise: { uuid: CURRENT.uuid, name: "Atual" } }, "Bruno", "olá"],
    ["a long text", { ...message({ content: { text: long } }), chat: { kind: "direct" } }, "Bruno", `${"a".repeat(100)}…`],
    ["a forwarded text", { ...message({ content: null, forwarded_from: { text: "encaminhada" } }), chat: { kind: "direct" } }, "Bruno", "encaminhada"],
    ["a file", { ...message({ content: null, author: null }), chat: { kind: "channel", name: "geral" } }, "# geral", "Usuário: 📎 Enviou um arquivo"],
  ])("%s", (_case, data, title, body) => {
    expect(chatNotificationText(data, testContext())).toEqual({ title, body });
  });

  it.each<[string, Fields, string, string]>([
    ["a chat push with its count", { title: "Equipe", body: "b", coalesced_count: 3, data: { type: "chat_message", chat_type: "connection", chat_name: "Ponte", sender_name: "Bruno", body: "oi", enterprise_id: OTHER.id } }, "Bruno · Outra (+3)", "oi"],
    ["a channel push of the current enterprise", { body: "corpo", data: { type: "chat_message", chat_type: "channel", chat_name: "geral", enterprise_uuid: CURRENT.uuid } }, "# geral · Atual", "Usuário: corpo"],
    ["a push of its own kind", { title: "Equipe", body: "Reunião", coalesced_count: "3" }, "Equipe (+3)", "Reunião"],
    ["a single push", { title: "Equipe", body: "Reunião", coalesced_count: 1 }, "Equipe", "Reunião"],
  ])("%s", (_case, push, title, body) => {
    const context = testContext();
    handlePush(push, context);
    expect(shown(context)[0]?.slice(0, 2)).toEqual([title, body]);
  });
});

describe("handlePush", () => {
  it.each([
    ["/c/x/chat/1/messages", "/c/x/chat/1/messages"],
    ["//evil.example/c/x", null],
    ["https://evil.example/c/x", null],
  ])("shows the route %j as %j", (route, expected) => {
    const context = testContext();
    handlePush({ title: "Equipe", body: "oi", route }, context);
    expect(shown(context).map(([, , shownRoute]) => shownRoute)).toEqual([expected]);
  });

  it("shows nothing outside the leader tab, and a push of the same route once within 15 s", () => {
    const follower = testContext({ isLeader: () => false });
    handlePush({ title: "Equipe", route: "/c/x" }, follower);
    expect(shown(follower)).toEqual([]);
    const leader = testContext();
    handlePush({ title: "Equipe", route: "/c/x", data: { notification_id: 8 }, enterprise_id: 1 }, leader);
    handlePush({ title: "Equipe", route: "/c/x" }, leader);
    expect(shown(leader)).toEqual([["Equipe", "", "/c/x", null, { notificationId: 8, enterpriseId: 1 }]]);
  });
});

describe("handleChatMessage", () => {
  it("keeps the list current and alerts once for a message that arrives on two channels", () => {
    const context = testContext({}, { 9: { kind: "direct", notification_level: "mentions" } });
    const data: Fields = { ...message({ content: { text: "oi @Ana" } }), unread_messages: 2 };
    handleChatMessage(data, context);
    handleChatMessage(data, context);
    expect(context.chats.updateChat.mock.calls).toEqual([
      [{ id: 9, unread_messages: 2, last_message: data.last_message, notification_level: "mentions" }, CURRENT.uuid],
    ]);
    expect(shown(context)).toEqual([["Bruno", "oi @Ana", `${CHAT_ROUTE}?jumpTo=70`, "9"]]);
    expect(context.alerts.playSound).toHaveBeenCalledOnce();
  });

  it("alerts nothing of its own under escalation, and once per route for the page", () => {
    const escalated = testContext({ escalation: true });
    handleChatMessage(message(), escalated);
    expect(shown(escalated)).toEqual([]);

    const context = testContext();
    handleChatMessage(message(), context);
    handleChatMessage(message({ id: 71 }), { ...context, guards: { ...context.guards, chat: testContext().guards.chat } });
    handleChatMessage(message(), { ...context, guards: { ...context.guards, chat: testContext().guards.chat } });
    expect(shown(context).map(([, , route]) => route)).toEqual([`${CHAT_ROUTE}?jumpTo=70`, `${CHAT_ROUTE}?jumpTo=71`]);
  });

  it("adds the user's own message to the newest cached page once and alerts nothing", () => {
    const context = testContext();
    const key = queryKeys.chatMessages(9);
    const older = { id: 69 };
    context.queryClient.setQueryData(key, { pages: [{ data: { paginate: { data: [older] } } }, { data: {} }], pageParams: [1, 2] });
    const own = message({ author: { id: USER.id } });
    handleChatMessage(own, context);
    handleChatMessage({ ...own, last_message: { ...(own.last_message as Fields) } }, { ...context, guards: testContext().guards });
    const cached = context.queryClient.getQueryData<{ pages: { data: { paginate?: { data: unknown[] } } }[] }>(key);
    expect(cached?.pages[0]?.data.paginate?.data).toEqual([older, own.last_message]);
    expect(cached?.pages).toHaveLength(2);
    expect(shown(context)).toEqual([]);

    const empty = testContext();
    handleChatMessage(own, empty);
    expect(empty.queryClient.getQueryData(key)).toBeUndefined();
  });

  it("alerts without a route when the event lacks one's fields", () => {
    const context = testContext({ enterprise: null });
    handleChatMessage({ last_message: { id: 1, author: { id: 8, name: "Bruno" }, content: { text: "oi" } }, chat: { kind: "direct" } }, context);
    handleChatMessage("not an object" as unknown as Fields, context);
    expect(shown(context).map(([title, , route]) => [title, route])).toEqual([
      ["Bruno", null],
      ["Nova mensagem 🚀", null],
    ]);
  });
});
