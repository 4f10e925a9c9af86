// The routes a notification leads to. Every route passes the application's route rule
// last, so a route the server sent that could leave the page becomes no route.

import { sanitizeRoute } from "../../internalRoutes";
import type { InboxNotification } from "../inbox/inboxNotification";
import { present } from "./lookups";

const segment = (value: string | number) => encodeURIComponent(String(value));

/** A WhatsApp lead's conversation, in its environment when that is known. */
export function whatsappLeadRoute(
  item: InboxNotification,
  enterpriseUuid: string | null,
  environmentUuid: string | null,
): string | null {
  const context = item.context ?? {};
  const target = present(context.contact_id) ? context.contact_id : item.card_id;
  if (!enterpriseUuid || !present(target)) return null;
  const query = new URLSearchParams();
  if (present(context.message_id)) query.set("message_id", String(context.message_id));
  if (!environmentUuid && present(item.environment_id)) query.set("env", String(item.environment_id));
  const scope = environmentUuid ? `/c/${segment(enterpriseUuid)}/e/${segment(environmentUuid)}` : `/c/${segment(enterpriseUuid)}`;
  const search = query.toString();
  return sanitizeRoute(`${scope}/whatsapp/${segment(target)}${search ? `?${search}` : ""}`);
}

/** A context's route: kept when it names an enterprise, else put under the given one. */
export function resolveContextRoute(route: unknown, enterpriseUuid: string | null): string | null {
  if (typeof route !== "string" || route === "") return null;
  if (route.startsWith("/c/")) return sanitizeRoute(route);
  if (!enterpriseUuid) return null;
  return sanitizeRoute(`/c/${segment(enterpriseUuid)}${route.startsWith("/") ? "" : "/"}${route}`);
}

/** A chat's messages page, or null without an enterprise uuid or a usable chat id. */
export function chatRoute(enterpriseUuid: string | null, chatId: unknown): string | null {
  if (!enterpriseUuid || !present(chatId)) return null;
  return sanitizeRoute(`/c/${segment(enterpriseUuid)}/chat/${segment(chatId)}/messages`);
}

/** The chat's route jumping to one message. */
export function messageRoute(chat: string | null, messageId: unknown): string | null {
  if (!chat) return null;
  return present(messageId) ? `${chat}?jumpTo=${segment(messageId)}` : chat;
}
