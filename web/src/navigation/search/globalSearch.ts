// The global search's request and answer: the parameters a palette state sends, the
// answer's lists read whatever shape they come in, and the texts its rows show.

import { isUuid } from "../../core/uuid";
import { isRecord } from "../../kit/isRecord";

export type SearchCategory = "tudo" | "cards" | "chats" | "conversas" | "notas" | "documentos";

export const SEARCH_CATEGORIES: readonly { value: SearchCategory; label: string }[] = [
  { value: "tudo", label: "Tudo" },
  { value: "cards", label: "Cards" },
  { value: "chats", label: "Chats" },
  { value: "conversas", label: "Conversas" },
  { value: "notas", label: "Notas" },
  { value: "documentos", label: "Documentos" },
];

type Id = number | string;

export interface SearchEnvironment {
  id?: Id;
  uuid?: string;
  name?: string;
  color?: string | null;
  icon?: string | null;
}

export interface SearchCard {
  id: Id;
  uuid?: string;
  title?: string | null;
  type?: string | null;
  environment?: SearchEnvironment | null;
  pipeline?: { name?: string | null } | null;
}

export interface SearchChat {
  id: Id;
  name?: string | null;
  chat_type?: string | null;
  avatar?: string | null;
  environment?: SearchEnvironment | null;
}

export interface SearchMessage {
  message_id: Id;
  chat?: { id: Id; name?: string | null; environment?: SearchEnvironment | null } | null;
  sender?: { name?: string | null; photo?: string | null } | null;
  content?: string | null;
  attachment?: { type?: string | null } | null;
  is_read?: boolean | null;
}

export interface SearchNote {
  id?: Id | null;
  numeric_id?: Id | null;
  title?: string | null;
  card?: { id: Id; uuid?: string; title?: string | null; environment?: SearchEnvironment | null } | null;
  folder?: { name?: string | null; icon?: string | null } | null;
  type?: string | null;
}

export interface SearchDocument {
  id: Id;
  name?: string | null;
  extension?: string | null;
  is_image?: boolean | null;
  kind?: string | null;
  urls?: Record<string, string | null> | null;
  card?: { id: Id; uuid?: string; title?: string | null; environment?: SearchEnvironment | null; type?: string | null } | null;
  field_name?: string | null;
  /** Where the answer listed it: an attachment or a file field's value. */
  source: "anexo" | "input";
}

export interface SearchResults {
  cards: SearchCard[];
  chats: SearchChat[];
  messages: SearchMessage[];
  notes: SearchNote[];
  documents: SearchDocument[];
}

export const NO_RESULTS: SearchResults = { cards: [], chats: [], messages: [], notes: [], documents: [] };

export interface SearchState {
  text: string;
  category: SearchCategory;
  assignedToMe: boolean;
  createdByMe: boolean;
}

export type SearchParams = Partial<{ q: string; type: SearchCategory; assigned_to_me: true; created_by_me: true }>;

/** The request of a palette state (the text already debounced): a filter counts only where its category allows it. */
export function searchParams({ text, category, assignedToMe, createdByMe }: SearchState): SearchParams {
  const q = text.trim();
  const cards = category === "tudo" || category === "cards";
  return {
    ...(q ? { q } : {}),
    ...(category !== "tudo" ? { type: category } : {}),
    ...(assignedToMe && cards ? { assigned_to_me: true } : {}),
    ...(createdByMe && (cards || category === "notas") ? { created_by_me: true } : {}),
  };
}

/** Whether the category shows the filter "Atribuídos a mim" / "Criadas por mim". */
export const offersAssigned = (category: SearchCategory) => category === "cards";
export const offersCreated = (category: SearchCategory) => category === "cards" || category === "notas";

/** A list, or the `data` list of an object; anything else reads as empty. */
function listOf<T>(value: unknown): T[] {
  if (Array.isArray(value)) return value.filter(isRecord) as T[];
  if (isRecord(value) && Array.isArray(value.data)) return value.data.filter(isRecord) as T[];
  return [];
}

/** The answer's `data` read into the five lists. */
export function readSearchAnswer(answer: unknown): SearchResults {
  const data = isRecord(answer) && isRecord(answer.data) ? answer.data : {};
  const documents = isRecord(data.documentos) ? data.documentos : {};
  return {
    cards: listOf(data.cards),
    chats: listOf(data.chats),
    messages: listOf(data.conversas),
    notes: listOf(data.notas),
    documents: [
      ...listOf<SearchDocument>(documents.anexos).map((document) => ({ ...document, source: "anexo" as const })),
      ...listOf<SearchDocument>(documents.inputs).map((document) => ({ ...document, source: "input" as const })),
    ],
  };
}

const shown = (text: string | null | undefined): string | null => (text && text.trim() && !isUuid(text.trim()) ? text : null);

/** A chat's name: an environment chat by its environment first; the first text that is neither empty nor a uuid. */
export function chatDisplayName(chat: Pick<SearchChat, "name" | "chat_type" | "environment">): string {
  const environmentChat = chat.chat_type === "environment";
  const names = environmentChat ? [chat.environment?.name, chat.name] : [chat.name, chat.environment?.name];
  return names.map(shown).find((name) => name !== null) ?? (environmentChat ? "Ambiente sem nome" : "Sem nome");
}

/** The environment name a chat row adds, when it differs from the shown name and is not a uuid. */
export function chatEnvironmentName(chat: SearchChat): string | null {
  const name = shown(chat.environment?.name);
  return name && name !== chatDisplayName(chat) ? name : null;
}

const ATTACHMENT_KINDS: Record<string, string> = { image: "Imagem", video: "Vídeo", audio: "Áudio", file: "Arquivo" };

export function messageChatName(message: SearchMessage): string {
  return shown(message.chat?.name) ?? shown(message.chat?.environment?.name) ?? "Sem nome";
}

export function messageText(message: SearchMessage): string {
  if (message.content?.trim()) return message.content;
  if (message.attachment) return ATTACHMENT_KINDS[message.attachment.type ?? ""] ?? "Anexo";
  return "Mensagem sem texto";
}

const VIDEO = new Set(["mp4", "mov", "avi", "mkv", "webm", "m4v", "3gp"]);
const AUDIO = new Set(["mp3", "wav", "ogg", "m4a", "aac", "flac", "opus"]);

export type DocumentKind = "image" | "video" | "audio" | "file";

export function documentExtension(document: SearchDocument): string {
  const given = document.extension?.replace(/^\./, "");
  if (given) return given.toLowerCase();
  const name = document.name ?? "";
  const dot = name.lastIndexOf(".");
  return dot >= 0 ? name.slice(dot + 1).toLowerCase() : "";
}

export function documentKind(document: SearchDocument): DocumentKind {
  if (document.is_image && document.urls?.["250"]) return "image";
  const extension = documentExtension(document);
  if (VIDEO.has(extension)) return "video";
  if (AUDIO.has(extension)) return "audio";
  return "file";
}

/** Whether a document is an attachment of a card (a file field's value opens nothing). */
export const isCardAttachment = (document: SearchDocument): boolean => document.source === "anexo" && Boolean(document.card);

/** The first letters of the first two words of a name, upper-cased; "?" without a name. */
export function twoInitials(name: string | null | undefined): string {
  const letters = (name ?? "")
    .trim()
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => String.fromCodePoint(word.codePointAt(0) ?? 63).toUpperCase());
  return letters.join("") || "?";
}
