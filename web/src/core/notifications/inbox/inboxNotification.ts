// The inbox item as the API server sends it, a page of items, and the kinds derived from it.

export interface InboxNotificationContext {
  /** The precise kind: the key of the texts and icons. */
  type?: string | null;
  title?: string | null;
  name?: string | null;
  message?: string | null;
  actor?: { name?: string | null } | null;
  local?: { name?: string | null } | null;
  route?: string | null;
  enterprise_name?: string | null;
  contact_id?: number | string | null;
  message_id?: number | string | null;
  message_type?: string | null;
  [field: string]: unknown;
}

export interface InboxNotification {
  id: number;
  notification_type?: string | null;
  context?: InboxNotificationContext | null;
  verified?: boolean;
  archived?: boolean;
  is_invite?: boolean;
  card_id?: number | null;
  card?: { uuid?: string; id?: number; title?: string } | null;
  environment_id?: number | null;
  environment?: { uuid?: string } | null;
  enterprise_id?: number | null;
  chat_id?: number | null;
  created_at?: string;
  updated_at?: string;
  [field: string]: unknown;
}

export interface InboxPage {
  data: InboxNotification[];
  current_page: number;
  last_page: number;
}

/** "inbox", "archived", or undefined for every item. */
export type InboxStatus = "inbox" | "archived" | undefined;

const CHAT_CONTEXT_TYPES = new Set(["message_received", "chat_mention", "card_mention", "comment_mention", "note_mention"]);

/** The context's kind, trimmed; empty when there is none. */
export function contextType(item: InboxNotification): string {
  const type = item.context?.type;
  return typeof type === "string" ? type.trim() : "";
}

export function isWhatsappLead(item: InboxNotification): boolean {
  return contextType(item) === "whatsapp_lead_message";
}

export function isInvitation(item: InboxNotification): boolean {
  return item.is_invite === true || item.notification_type === "enterprise_invite";
}

/** Chat items are left out of the inbox panel and its unread count. */
export function isChatNotification(item: InboxNotification): boolean {
  if (isWhatsappLead(item)) return false;
  const broad = typeof item.notification_type === "string" ? item.notification_type.trim().toLowerCase() : "";
  return broad === "chat" || CHAT_CONTEXT_TYPES.has(contextType(item).toLowerCase());
}
