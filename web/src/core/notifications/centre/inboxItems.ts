// "notification.received": an inbox item counted, refreshed and alerted by its kind.

import { translate } from "../../i18n/translate";
import type { InboxNotification } from "../inbox/inboxNotification";
import { notificationMessage, notificationTitle } from "../inbox/inboxTexts";
import { announce, belongsToCurrentEnterprise, isDesktopAllowed, isDesktopQuiet, isQuiet, type AlertContext } from "./alertContext";
import { firstPresent, firstText, record, text } from "./eventFields";
import { present } from "./lookups";
import { resolveContextRoute, whatsappLeadRoute } from "./routes";

export type InboxKind = "whatsapp_lead" | "mention" | "chat_only" | "system";

const MENTION_TYPES = new Set(["card_mention", "comment_mention", "note_mention"]);

const trimmed = (value: unknown) => (typeof value === "string" ? value.trim() : "");

export function notificationKind(item: InboxNotification): InboxKind {
  const type = trimmed(item.context?.type);
  if (type === "whatsapp_lead_message") return "whatsapp_lead";
  if (MENTION_TYPES.has(type.toLowerCase())) return "mention";
  const broad = trimmed(item.notification_type).toLowerCase();
  const raw = item.context?.type;
  if (broad === "chat" || raw === "message_received" || raw === "chat_mention") return "chat_only";
  return "system";
}

/** The inbox guard's key: the id, for a WhatsApp lead with its message (or its update time). */
function inboxKey(item: InboxNotification, kind: InboxKind): string {
  if (!present(item.id)) return "";
  if (kind !== "whatsapp_lead") return String(item.id);
  const suffix = firstPresent(item.context?.message_id, item.updated_at);
  return `${item.id}:${suffix === undefined ? "" : String(suffix)}`;
}

function itemEnterpriseUuid(item: InboxNotification, context: AlertContext): string | null {
  if (belongsToCurrentEnterprise(context, item.enterprise_id)) return context.enterprise?.uuid ?? context.lookups.enterpriseUuidOf(item.enterprise_id);
  return context.lookups.enterpriseUuidOf(item.enterprise_id);
}

const itemOptions = (item: InboxNotification) => ({ notificationId: item.id, cardId: item.card_id, enterpriseId: item.enterprise_id });

function whatsappTitle(item: InboxNotification, context: AlertContext): string {
  const name =
    firstText(item.context?.title, item.context?.name) ?? translate("notifications.fallback_someone", "Alguém");
  const title = translate("notifications.whatsapp_lead_message.push_title", "WhatsApp · {{name}}", { name });
  if (belongsToCurrentEnterprise(context, item.enterprise_id)) return title;
  const enterprise = text(item.context?.enterprise_name) ?? context.lookups.enterpriseNameOf({ id: item.enterprise_id });
  return enterprise ? `${title} · ${enterprise}` : title;
}

function handleWhatsappLead(item: InboxNotification, context: AlertContext): void {
  if (!present(item.card_id)) return;
  context.alerts.refreshInbox();
  if (context.preferences?.notify_whatsapp_leads === false) return;
  if (belongsToCurrentEnterprise(context, item.enterprise_id)) context.alerts.raiseUnread();
  if (isQuiet(context) || context.escalation) return;
  announce(context);
  if (!isDesktopAllowed(context)) return;
  const environmentUuid = text(item.environment?.uuid) ?? context.lookups.environmentUuidOf(item.environment_id);
  const route = whatsappLeadRoute(item, itemEnterpriseUuid(item, context), environmentUuid);
  void context.alerts.showDesktopNotification(whatsappTitle(item, context), notificationMessage(item), route, null, itemOptions(item));
}

function handleChatItem(item: InboxNotification, kind: InboxKind, context: AlertContext): void {
  context.alerts.refreshInbox();
  if (kind !== "mention" || isDesktopQuiet(context) || context.escalation) return;
  announce(context);
  const route = resolveContextRoute(item.context?.route, itemEnterpriseUuid(item, context));
  void context.alerts.showDesktopNotification(notificationTitle(item), notificationMessage(item), route, null, itemOptions(item));
}

function handleSystemItem(item: InboxNotification, context: AlertContext): void {
  if (!belongsToCurrentEnterprise(context, item.enterprise_id)) return;
  context.alerts.raiseUnread();
  context.alerts.refreshInbox();
  if (isQuiet(context)) return;
  context.alerts.toast(notificationTitle(item), { description: notificationMessage(item) });
}

export function handleInboxItem(data: unknown, context: AlertContext): void {
  const item = record(data) as InboxNotification;
  const kind = notificationKind(item);
  if (context.guards.inbox.seen(inboxKey(item, kind))) return;
  if (kind === "whatsapp_lead") handleWhatsappLead(item, context);
  else if (kind === "system") handleSystemItem(item, context);
  else handleChatItem(item, kind, context);
}
