// "notification.push": the server's own per-session alert, shown by the leader tab only.
// The server applied the preferences and do-not-disturb already.

import { sanitizeRoute } from "../../internalRoutes";
import { announce, type AlertContext } from "./alertContext";
import { chatKindOf, composeChatAlert, fallbackAuthor, type AlertText } from "./chatTexts";
import { firstPresent, firstText, record, text, type Fields } from "./eventFields";
import { alertKey } from "./guards";
import { present } from "./lookups";

const CHAT_KINDS = new Set(["connect", "direct", "channel", "environment", "enterprise"]);

function pushText(push: Fields, context: AlertContext): AlertText {
  const data = record(push.data);
  const own = { title: text(push.title) ?? "", body: text(push.body) ?? "" };
  const kind = chatKindOf(data.chat_type);
  if (data.type !== "chat_message" || kind === null || !CHAT_KINDS.has(kind)) return own;
  const enterpriseId = firstPresent(data.enterprise_id, push.enterprise_id);
  const originName = context.lookups.enterpriseNameOf({ id: enterpriseId, uuid: data.enterprise_uuid });
  return composeChatAlert({
    kind,
    chatName: firstText(data.chat_name),
    author: firstText(data.sender_name) ?? fallbackAuthor(),
    preview: firstText(data.body, push.body) ?? "",
    originName,
  });
}

export function handlePush(event: unknown, context: AlertContext): void {
  const push = record(event);
  const data = record(push.data);
  if (!context.isLeader()) return;
  if (context.guards.timed.seen(alertKey(text(push.route), data.message_id as string | number | undefined))) return;
  announce(context);
  const { title, body } = pushText(push, context);
  const count = Number(push.coalesced_count);
  const shownTitle = count > 1 ? `${title} (+${count})` : title;
  const options = present(data.notification_id) ? { notificationId: data.notification_id, enterpriseId: push.enterprise_id as string | number | null } : undefined;
  void context.alerts.showDesktopNotification(shownTitle, body, sanitizeRoute(text(push.route)), null, options);
}
