import i18next from "i18next";
import { Bell, Mail, MessageSquareText, Phone } from "lucide-react";
import { beforeAll, describe, expect, it } from "vitest";
import ptBR from "../../../../public/locales/pt-BR/translation.json";
import { notificationIcon, notificationColours } from "./inboxIcons";
import { isChatNotification, type InboxNotification } from "./inboxNotification";
import { notificationDate, notificationMessage, notificationTitle } from "./inboxTexts";

beforeAll(() => i18next.init({ lng: "pt-BR", fallbackLng: "pt-BR", resources: { "pt-BR": { translation: ptBR } }, interpolation: { escapeValue: false } }));

const item = (fields: Partial<InboxNotification>): InboxNotification => ({ id: 1, notification_type: "card", ...fields });
const lead = (context: InboxNotification["context"]) => item({ notification_type: "chat", context: { type: "whatsapp_lead_message", ...context } });

describe("the texts of an inbox item", () => {
  it.each<[string, InboxNotification, string, string]>([
    ["an invitation", item({ is_invite: true, context: { enterprise_name: "Acme", name: "x" } }), "Novo convite de empresa", "Você foi convidado para o espaço de trabalho Acme"],
    ["an invitation by its broad kind", item({ notification_type: "enterprise_invite", context: { name: "Beta" } }), "Novo convite de empresa", "Você foi convidado para o espaço de trabalho Beta"],
    [
      "a translated kind, trimmed",
      item({ context: { type: " card_comment ", actor: { name: "Ana" }, name: "Bruno", local: { name: "Proposta" }, title: "ignored" } }),
      "Novo comentário",
      "Ana comentou no card Proposta",
    ],
    ["an untranslated kind with a title", item({ context: { type: "brand_new", title: "Título", name: "Nome", message: "Mensagem" } }), "Título", "Mensagem"],
    ["an untranslated kind with a name only", item({ context: { type: "brand_new", name: "Nome" } }), "Nome", "Nome"],
    ["no context", item({ context: null }), "Notificação", ""],
    ["a WhatsApp image", lead({ message_type: "IMAGE", message: "text" }), "Notificação", "📷 Imagem"],
    ["a WhatsApp imagem", lead({ message_type: "imagem" }), "Notificação", "📷 Imagem"],
    ["a WhatsApp video", lead({ message_type: "video" }), "Notificação", "🎥 Vídeo"],
    ["a WhatsApp audio", lead({ message_type: "audio" }), "Notificação", "🎤 Áudio"],
    ["a WhatsApp ptt", lead({ message_type: "ptt" }), "Notificação", "🎤 Áudio"],
    ["a WhatsApp voice", lead({ message_type: "voice" }), "Notificação", "🎤 Áudio"],
    ["a WhatsApp document", lead({ message_type: "document" }), "Notificação", "📄 Documento"],
    ["a WhatsApp documento", lead({ message_type: "documento" }), "Notificação", "📄 Documento"],
    ["a WhatsApp sticker", lead({ message_type: "sticker" }), "Notificação", "💟 Figurinha"],
    ["a WhatsApp text, titled by its contact", lead({ message_type: "text", message: "Olá", title: "Maria" }), "Maria", "Olá"],
    ["a WhatsApp message without text", lead({}), "Notificação", "Nova mensagem no WhatsApp"],
  ])("%s", (_case, given, title, message) => {
    expect(notificationMessage(given)).toBe(message);
    expect(notificationTitle(given)).toBe(title);
  });

  it("shows the creation time as day/month/year hour:minute, and nothing for an unreadable one", () => {
    expect(notificationDate(item({ created_at: "2024-03-05T14:07:00" }))).toBe("05/03/2024 14:07");
    expect(notificationDate(item({ created_at: "soon" }))).toBe("");
  });
});

describe("the icon and colours of an inbox item", () => {
  it.each<[string, InboxNotification, unknown, { background: string; text: string }]>([
    ["the context's kind", item({ context: { type: "card_comment" } }), MessageSquareText, { background: "#bfdbfe", text: "#1e3a8a" }],
    ["the broad kind without a context kind", item({ notification_type: "enterprise_invite", context: {} }), Mail, { background: "#bae6fd", text: "#0c4a6e" }],
    ["a WhatsApp lead", lead({}), Phone, { background: "#bbf7d0", text: "#14532d" }],
    ["an unknown kind", item({ notification_type: "other", context: { type: "constructor" } }), Bell, { background: "#f1f5f9", text: "#64748b" }],
  ])("%s", (_case, given, icon, colours) => {
    expect(notificationIcon(given)).toBe(icon);
    expect(notificationColours(given)).toEqual(colours);
  });
});

describe("isChatNotification", () => {
  it.each<[string, InboxNotification, boolean]>([
    ["a chat_mention", item({ context: { type: "chat_mention" } }), true],
    ["a card_mention", item({ context: { type: "Card_Mention" } }), true],
    ["a comment_mention", item({ context: { type: "comment_mention" } }), true],
    ["a note_mention", item({ context: { type: "note_mention" } }), true],
    ["a message_received", item({ context: { type: "message_received" } }), true],
    ["a broad chat kind", item({ notification_type: " Chat ", context: { type: "anything" } }), true],
    ["a WhatsApp lead of broad kind chat", lead({}), false],
    ["a card comment", item({ context: { type: "card_comment" } }), false],
  ])("%s: %s", (_case, given, expected) => {
    expect(isChatNotification(given)).toBe(expected);
  });
});
