// "chat.message.received": the chat list kept current, the user's own message added to
// the cached messages, and the decision and alert for everyone else's.

import { mentionsUser } from "../mentions";
import { announce, isDesktopQuiet, type AlertContext } from "./alertContext";
import { chatKindOf, composeChatAlert, fallbackAuthor, previewOf, type AlertText } from "./chatTexts";
import type { ChatListChange, KnownChat } from "./chatSource";
import { firstPresent, firstText, positiveId, record, text, type Fields } from "./eventFields";
import { alertKey } from "./guards";
import { appendOwnMessage } from "./messageCache";
import { chatRoute, messageRoute } from "./routes";

/** What the decision reads of the chat beside the event. */
export interface ChatView {
  level: string;
  /** The user is on the chat's page. */
  viewing: boolean;
}

const sameNumber = (a: unknown, b: unknown) => a !== null && a !== undefined && a !== "" && Number(a) === Number(b);

function knownChat(data: Fields, context: AlertContext): KnownChat | null {
  return context.chats.chatOf(data.chat_id);
}

/** The message's enterprise: named in the event, else looked up by id, else the current one. */
function messageEnterpriseUuid(data: Fields, context: AlertContext): string | null {
  const message = record(data.last_message);
  const chat = record(data.chat);
  const named = firstText(
    record(data.enterprise).uuid,
    data.enterprise_uuid,
    record(message.enterprise).uuid,
    message.enterprise_uuid,
    record(chat.enterprise).uuid,
    chat.enterprise_uuid,
  );
  if (named) return named;
  const current = context.enterprise?.uuid ?? null;
  const id = firstPresent(data.enterprise_id, message.enterprise_id, chat.enterprise_id);
  return id === undefined ? current : (context.lookups.enterpriseUuidOf(id) ?? current);
}

function isThreadReplyToUser(data: Fields, context: AlertContext): boolean {
  const message = record(data.last_message);
  if (!message.parent) return false;
  const participants = firstPresent(data.thread_participants, knownChat(data, context)?.thread_participants);
  const userId = context.user.id;
  if (Array.isArray(participants) && participants.some((participant) => sameNumber(participant, userId))) return true;
  return sameNumber(record(record(message.parent).author).id, userId);
}

export function shouldNotifyChatMessage(data: Fields, context: AlertContext, { level, viewing }: ChatView): boolean {
  if (isDesktopQuiet(context)) return false;
  const message = record(data.last_message);
  const { id, name } = context.user;
  const threadReply = isThreadReplyToUser(data, context);
  const directMention = threadReply || mentionsUser(message, id, name, false);
  const anyMention = threadReply || mentionsUser(message, id, name, true);
  if (level === "none" && !directMention) return false;
  if (level === "mentions" && !anyMention) return false;
  if (viewing && context.windowFocused) return false;
  return !(data.active_on_mobile === true && !context.windowFocused);
}

function originName(data: Fields, context: AlertContext, kind: string | null, chatName: string | null): string | null {
  if (kind === "connect") return firstText(record(data.author_enterprise).name, chatName);
  const uuid = messageEnterpriseUuid(data, context);
  const current = context.enterprise;
  if (!uuid || !current || uuid === current.uuid) return null;
  return firstText(record(data.enterprise).name) ?? context.lookups.enterpriseNameOf({ uuid, id: data.enterprise_id });
}

export function chatNotificationText(data: Fields, context: AlertContext): AlertText {
  const message = record(data.last_message);
  const chat = record(data.chat);
  const known = knownChat(data, context);
  const author = firstText(record(message.author).name) ?? fallbackAuthor();
  let kind = chatKindOf(firstText(chat.kind, data.kind, known?.kind));
  if (kind === null && text(data.channel)?.startsWith("chat.direct.")) kind = "direct";
  const chatName = firstText(chat.name, data.chat_name, known?.name);
  return composeChatAlert({ kind, chatName, author, preview: previewOf(message), originName: originName(data, context, kind, chatName) });
}

/** The fields the event carries for the chat list; none of them is cleared by being absent. */
function listChange(data: Fields, chatId: number, level: unknown): ChatListChange {
  const change: ChatListChange = { id: chatId };
  if (typeof data.unread_messages === "number") change.unread_messages = data.unread_messages;
  if (typeof data.unread_mentions === "number") change.unread_mentions = data.unread_mentions;
  if (data.last_message !== undefined) change.last_message = data.last_message;
  if (typeof level === "string") change.notification_level = level;
  return change;
}

export function handleChatMessage(data: Fields, context: AlertContext): void {
  const message = record(data.last_message);
  if (context.guards.chat.seen(message.id as string | number | undefined)) return;
  const uuid = messageEnterpriseUuid(data, context);
  const known = knownChat(data, context);
  const chatId = positiveId(data.chat_id);
  if (chatId !== null) context.chats.updateChat(listChange(data, chatId, firstText(data.notification_level, known?.notification_level)), uuid ?? undefined);

  if (sameNumber(record(message.author).id, context.user.id)) {
    if (chatId !== null) appendOwnMessage(context.queryClient, chatId, message);
    return;
  }
  const chat = chatRoute(uuid, chatId);
  const route = messageRoute(chat, message.id);
  const level = firstText(data.notification_level, known?.notification_level) ?? "all";
  if (!shouldNotifyChatMessage(data, context, { level, viewing: chat !== null && chat === context.path })) return;
  if (context.escalation) return;
  if (context.guards.timed.seen(alertKey(route, message.id as string | number | undefined))) return;
  announce(context);
  const { title, body } = chatNotificationText(data, context);
  void context.alerts.showDesktopNotification(title, body, route, chatId === null ? null : String(chatId));
}
