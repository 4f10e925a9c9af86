// The title and body of a chat alert: the chat's kind decides whether the author or the
// chat names it, and another enterprise's name follows.

import { translate } from "../../i18n/translate";
import { firstText, record, type Fields } from "./eventFields";

const PREVIEW_LENGTH = 100;

export interface ChatAlertParts {
  kind: string | null;
  chatName: string | null;
  author: string;
  preview: string;
  originName: string | null;
}

export interface AlertText {
  title: string;
  body: string;
}

const PERSONAL_KINDS = new Set(["direct", "connect"]);

/** The page's spelling of a chat kind: "connection" reads as "connect". */
export function chatKindOf(value: unknown): string | null {
  const kind = firstText(value)?.toLowerCase() ?? null;
  return kind === "connection" ? "connect" : kind;
}

export function fallbackAuthor(): string {
  return translate("notifications.fallback_user", "Usuário");
}

/** The message's text cut to 100 characters, or the file line when it has none. */
export function previewOf(message: Fields): string {
  const content = firstText(record(message.content).text, record(message.forwarded_from).text);
  if (!content) return translate("notifications.sent_a_file", "📎 Enviou um arquivo");
  const characters = Array.from(content);
  return characters.length > PREVIEW_LENGTH ? `${characters.slice(0, PREVIEW_LENGTH).join("")}…` : content;
}

function titleBase({ kind, chatName, author }: ChatAlertParts): string {
  if (kind !== null && PERSONAL_KINDS.has(kind)) return author;
  if (!chatName) return translate("notifications.new_chat_message", "Nova mensagem 🚀");
  switch (kind) {
    case "channel":
      return `# ${chatName}`;
    case "environment":
      return `${translate("notifications.origin_environment", "Ambiente")} · ${chatName}`;
    case "enterprise":
      return `${translate("notifications.origin_enterprise", "Empresa")} · ${chatName}`;
    default:
      return chatName;
  }
}

export function composeChatAlert(parts: ChatAlertParts): AlertText {
  const base = titleBase(parts);
  const title = parts.originName && parts.originName !== base ? `${base} · ${parts.originName}` : base;
  const personal = parts.kind !== null && PERSONAL_KINDS.has(parts.kind);
  return { title, body: personal ? parts.preview : `${parts.author}: ${parts.preview}` };
}
