// An inbox item's title, message and date, from the `notifications` translations of its
// kind with the context's own texts as fallbacks.

import { format, isValid, parseISO } from "date-fns";
import i18next from "i18next";
import { translate } from "../../i18n/translate";
import { contextType, isInvitation, isWhatsappLead, type InboxNotification } from "./inboxNotification";

type Interpolation = Record<string, string>;

const MEDIA_KINDS: Readonly<Record<string, string>> = {
  image: "image",
  imagem: "image",
  video: "video",
  audio: "audio",
  ptt: "audio",
  voice: "audio",
  document: "document",
  documento: "document",
  sticker: "sticker",
};

const MEDIA_LABELS: Readonly<Record<string, string>> = {
  image: "📷 Imagem",
  video: "🎥 Vídeo",
  audio: "🎤 Áudio",
  document: "📄 Documento",
  sticker: "💟 Figurinha",
};

const textOf = (value: unknown): string => (typeof value === "string" ? value : "");

/** The key's text when the tables have it, else null. */
function translated(key: string, values: Interpolation = {}): string | null {
  if (!i18next.isInitialized || !i18next.exists(key)) return null;
  return i18next.t(key, values);
}

export function notificationTitle(item: InboxNotification): string {
  if (isInvitation(item)) return translate("notifications.enterprise_invite.title", "Novo convite de empresa");
  const type = contextType(item);
  const context = item.context ?? {};
  return (
    (type ? translated(`notifications.${type}.title`) : null) ||
    textOf(context.title) ||
    textOf(context.name) ||
    translate("notifications.fallback_title", "Notificação")
  );
}

function whatsappMessage(item: InboxNotification): string {
  const context = item.context ?? {};
  const kind = MEDIA_KINDS[textOf(context.message_type).toLowerCase()];
  if (kind) return translate(`notifications.whatsapp_lead_message.media.${kind}`, MEDIA_LABELS[kind] ?? "");
  return textOf(context.message) || translate("notifications.whatsapp_lead_message.fallback_body", "Nova mensagem no WhatsApp");
}

export function notificationMessage(item: InboxNotification): string {
  const context = item.context ?? {};
  if (isInvitation(item)) {
    const name = textOf(context.enterprise_name) || textOf(context.name);
    return i18next.isInitialized
      ? i18next.t("notifications.enterprise_invite.message", { name, defaultValue: "Você foi convidado para o espaço de trabalho {{name}}" })
      : `Você foi convidado para o espaço de trabalho ${name}`;
  }
  if (isWhatsappLead(item)) return whatsappMessage(item);
  const name = textOf(context.actor?.name) || textOf(context.name);
  const type = contextType(item);
  const message = type ? translated(`notifications.${type}.message`, { name, local: textOf(context.local?.name) }) : null;
  return message || textOf(context.message) || name;
}

/** The creation time as day/month/year hour:minute; empty when unreadable. */
export function notificationDate(item: InboxNotification): string {
  const date = typeof item.created_at === "string" ? parseISO(item.created_at) : null;
  return date && isValid(date) ? format(date, "dd/MM/yyyy HH:mm") : "";
}
