// The WhatsApp inbox addresses and their pages. The inbox itself is its own part of the
// application; these pages hold its place in the route table.

import { lazy } from "react";
import { useParams } from "react-router";

/** "/c/<uuid>/whatsapp/<contact or card>" or, inside an environment, "/c/<uuid>/e/<env>/whatsapp/<contact or card>". */
export function whatsappConversationPath(
  enterpriseUuid: string,
  target: string | number,
  options: { environmentUuid?: string; messageId?: string | number; environmentId?: string | number } = {},
): string {
  const base = options.environmentUuid ? `/c/${enterpriseUuid}/e/${options.environmentUuid}` : `/c/${enterpriseUuid}`;
  const query = new URLSearchParams();
  if (options.messageId !== undefined) query.set("message_id", String(options.messageId));
  if (options.environmentId !== undefined) query.set("env", String(options.environmentId));
  const search = query.toString();
  return `${base}/whatsapp/${encodeURIComponent(String(target))}${search ? `?${search}` : ""}`;
}

export const environmentInboxPath = (enterpriseUuid: string, environmentUuid: string) => `/c/${enterpriseUuid}/e/${environmentUuid}/whatsapp`;
export const whatsappSettingsPath = (enterpriseUuid: string) => `/c/${enterpriseUuid}/settings/whatsapp`;

/** Route patterns, relative to "/c/:enterprise_id". */
export const whatsappRoutePatterns = {
  conversation: "whatsapp/:target",
  environmentInbox: "e/:environment_id/whatsapp",
  environmentConversation: "e/:environment_id/whatsapp/:target",
  settings: "settings/whatsapp",
} as const;

export function WhatsAppInboxPage() {
  const { target } = useParams();
  return <section data-page="whatsapp-inbox" data-target={target ?? ""} className="flex flex-1 flex-col" />;
}

export function WhatsAppSettingsPage() {
  return <section data-page="whatsapp-settings" className="flex flex-1 flex-col" />;
}

/** The card's WhatsApp tab, loaded on demand. */
export const TaskWhatsAppConversation = lazy(() => import("./TaskWhatsAppConversation"));
