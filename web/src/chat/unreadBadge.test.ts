import { describe, expect, it } from "vitest";
import type { Chat } from "./chat";
import { dockBadgeLabel } from "./unreadBadge";

function chats(...list: Partial<Chat>[]): Record<string, Chat> {
  return Object.fromEntries(list.map((chat, index) => [String(index + 1), { id: index + 1, ...chat }]));
}

const direct = (unread_messages: number, more: Partial<Chat> = {}): Partial<Chat> => ({ kind: "direct", unread_messages, ...more });
const channel = (unread_messages: number): Partial<Chat> => ({ kind: "channel", unread_messages });

describe("dockBadgeLabel", () => {
  it.each([
    ["unread direct chats count, others do not", chats(direct(2), direct(3), channel(5)), "5"],
    ["only other chats unread", chats(direct(0), direct(0), channel(5)), "●"],
    ["everything read", chats(direct(0), channel(0)), null],
    ["no chats", {}, null],
    ["absent counts read as 0", chats({ kind: "direct" }, { kind: "environment" }), null],
    ["a chat without a kind is another chat", chats({ unread_messages: 4 }), "●"],
    ["level mentions counts the mentions", chats(direct(7, { notification_level: "mentions", unread_mentions: 1 })), "1"],
    ["level none counts nothing", chats(direct(7, { notification_level: "none", unread_mentions: 1 })), null],
    ["mentions of a muted channel are ignored", chats({ kind: "channel", notification_level: "none", unread_mentions: 3 }), null],
    ["negative counts are skipped", chats(direct(-2), direct(1)), "1"],
  ])("%s", (_case, given, label) => {
    expect(dockBadgeLabel(given)).toBe(label);
  });
});
