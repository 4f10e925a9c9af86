// The rules of the sidebar's chat sections: which section a chat is in, the order inside
// a section, the moves of a drag, the saved layout and the chat answer without a hidden chat.

import { CHAT_LISTS, chatsOfLists, isSharedChat, type Chat, type ChatVariant } from "../../../chat/chat";
import type { ChatListData, ChatsStyle } from "../../../chat/chatApi";
import { isRecord } from "../../../kit/isRecord";

export type SectionId = "favorites" | "directs" | "environments" | "channel" | "connections";

/** A section other than the favourites: the one a chat belongs to by its kind. */
export type OwnSectionId = Exclude<SectionId, "favorites">;

export const SECTION_IDS: readonly SectionId[] = ["favorites", "directs", "environments", "channel", "connections"];

export const FAVORITES_DROP_ZONE = "favorites-add-zone";

/** Where a chat is placed when the order map does not name it. */
const UNORDERED_INDEX = 99999;

export type SectionLists = Record<SectionId, number[]>;

/** The section a chat belongs to by its kind, whether or not it is a favourite. */
export function ownSectionOf(chat: Chat): OwnSectionId {
  if (chat.kind === "direct") return "directs";
  if (chat.kind === "environment") return "environments";
  if (isSharedChat(chat)) return "connections";
  return "channel";
}

/** The section a chat is listed in. */
export function sectionOf(chat: Chat): SectionId {
  return chat.is_favorite === true ? "favorites" : ownSectionOf(chat);
}

const VARIANT_SECTIONS: Record<Exclude<ChatVariant, "favorites">, OwnSectionId> = {
  people: "directs",
  environments: "environments",
  channels: "channel",
  connections: "connections",
};

/** Whether a chat belongs to a dialog's variant: the favourites, else the variant's section. */
export function inVariant(chat: Chat, variant: ChatVariant): boolean {
  return variant === "favorites" ? chat.is_favorite === true : ownSectionOf(chat) === VARIANT_SECTIONS[variant];
}

/** The section's order map of the layout; none when it is empty or not a map of numbers. */
export function orderMapOf(style: ChatsStyle | null | undefined, section: SectionId): Record<string, number> | null {
  const map = isRecord(style?.sort) ? style.sort[section] : undefined;
  if (!isRecord(map)) return null;
  const entries = Object.values(map);
  if (entries.length === 0 || !entries.every((index) => typeof index === "number" && Number.isFinite(index))) return null;
  return map as Record<string, number>;
}

const sentAt = (chat: Chat) => chat.last_message?.sent_at ?? "";
const byLatestMessage = (a: Chat, b: Chat) => sentAt(b).localeCompare(sentAt(a));

/** A section's chats by its order map (unnamed chats last), else by the newest message. */
export function orderSection(chats: readonly Chat[], map: Record<string, number> | null): Chat[] {
  const latestFirst = [...chats].sort(byLatestMessage);
  if (!map) return latestFirst;
  const indexOf = (chat: Chat) => map[String(chat.id)] ?? UNORDERED_INDEX;
  return latestFirst.sort((a, b) => indexOf(a) - indexOf(b));
}

/** The chats of every section, each in its order. */
export function buildSections(chats: readonly Chat[], style: ChatsStyle | null | undefined): Record<SectionId, Chat[]> {
  const grouped = Object.fromEntries(SECTION_IDS.map((section) => [section, [] as Chat[]])) as Record<SectionId, Chat[]>;
  for (const chat of chats) grouped[sectionOf(chat)].push(chat);
  for (const section of SECTION_IDS) grouped[section] = orderSection(grouped[section], orderMapOf(style, section));
  return grouped;
}

/** The sections on show: the channels always, the others when they hold a chat in one of the groupings. */
export function shownSections(...groupings: Record<SectionId, readonly unknown[]>[]): SectionId[] {
  return SECTION_IDS.filter((section) => section === "channel" || groupings.some((grouping) => grouping[section].length > 0));
}

export function sectionIdLists(sections: Record<SectionId, readonly Chat[]>): SectionLists {
  return Object.fromEntries(SECTION_IDS.map((section) => [section, sections[section].map((chat) => chat.id)])) as SectionLists;
}

export function sectionHolding(lists: SectionLists, chatId: number): SectionId | null {
  return SECTION_IDS.find((section) => lists[section].includes(chatId)) ?? null;
}

/** Whether a chat may end in a section: the favourites or its own. */
export function mayEnter(chat: Chat, section: SectionId): boolean {
  return section === "favorites" || section === ownSectionOf(chat);
}

/**
 * The working copy after the dragged chat passed over a row of another section: it enters
 * there at the row's place (after it when `below`), when the section may take it.
 */
export function moveOver(lists: SectionLists, chat: Chat, overId: number, below: boolean): SectionLists {
  const from = sectionHolding(lists, chat.id);
  const to = sectionHolding(lists, overId);
  if (!from || !to || from === to || !mayEnter(chat, to)) return lists;
  const target = lists[to].filter((id) => id !== chat.id);
  const index = target.indexOf(overId) + (below ? 1 : 0);
  target.splice(index, 0, chat.id);
  return { ...lists, [from]: lists[from].filter((id) => id !== chat.id), [to]: target };
}

export interface DropOutcome {
  section: SectionId;
  /** The section's chat ids in their new order. */
  order: number[];
  /** The favourite flag the chat gets; none when it keeps its own. */
  favorite?: boolean;
}

/** What a drop on a row does; none when the chat ended where it may not be or the row is gone. */
export function dropOutcome(lists: SectionLists, chat: Chat, overId: number): DropOutcome | null {
  const section = sectionHolding(lists, chat.id);
  const overSection = sectionHolding(lists, overId);
  if (!section || !overSection || !mayEnter(chat, section)) return null;
  const order = [...lists[section]];
  if (overSection === section && overId !== chat.id) {
    order.splice(order.indexOf(chat.id), 1);
    order.splice(lists[section].indexOf(overId), 0, chat.id);
  }
  const isFavorite = chat.is_favorite === true;
  const favorite = section === "favorites" && !isFavorite ? true : section !== "favorites" && isFavorite ? false : undefined;
  return favorite === undefined ? { section, order } : { section, order, favorite };
}

/** What a drop on the favourites zone does: the chat becomes the one ordered favourite. */
export function dropOnFavoritesZone(chat: Chat): DropOutcome {
  return chat.is_favorite === true ? { section: "favorites", order: [chat.id] } : { section: "favorites", order: [chat.id], favorite: true };
}

/** The layout with a section's order, each chat once. */
export function withSectionOrder(style: ChatsStyle | null | undefined, section: SectionId, order: readonly number[]): ChatsStyle {
  const map = Object.fromEntries([...new Set(order)].map((id, index) => [String(id), index]));
  const sort = isRecord(style?.sort) ? style.sort : {};
  return { ...style, sort: { ...sort, [section]: map } };
}

const matches = (entry: unknown, chatId: number) => isRecord(entry) && String(entry.id) === String(chatId);

/** A list without the chat, looking into nested lists and the lists of records too. */
function pruned(value: unknown, chatId: number): unknown {
  if (Array.isArray(value)) return value.filter((entry) => !matches(entry, chatId)).map((entry) => pruned(entry, chatId));
  if (!isRecord(value)) return value;
  return Object.fromEntries(Object.entries(value).map(([key, field]) => [key, Array.isArray(field) ? pruned(field, chatId) : field]));
}

/** The chat-list answer without a chat in any of its lists. */
export function withoutChat(data: ChatListData, chatId: number): ChatListData {
  const next: ChatListData = { ...data };
  for (const list of CHAT_LISTS) if (Array.isArray(data[list])) next[list] = pruned(data[list], chatId) as Chat[];
  return next;
}

/** The chat-list answer with a chat's favourite flag changed wherever it is listed. */
export function withFavoriteFlag(data: ChatListData, chatId: number, value: boolean): ChatListData {
  const next: ChatListData = { ...data };
  for (const list of CHAT_LISTS) {
    const entries = data[list];
    if (Array.isArray(entries)) next[list] = entries.map((entry) => (matches(entry, chatId) ? { ...entry, is_favorite: value } : entry));
  }
  return next;
}

const collator = new Intl.Collator("pt");

/** Chats by name in the Portuguese collation. */
export const byName = (a: Chat, b: Chat) => collator.compare(a.name ?? "", b.name ?? "");

export interface DialogEntry {
  chat: Chat;
  /** In the sidebar's chat list. */
  listed: boolean;
}

/**
 * The chats of a dialog's variant, each once and by name: the directories' chats not in the
 * chat list (favourite when the directories' favourites hold them) and, with `listed`,
 * the chat list's own.
 */
export function variantEntries(directories: unknown, chats: readonly Chat[], variant: ChatVariant, withListed: boolean): DialogEntry[] {
  const listedIds = new Set(chats.map((chat) => chat.id));
  const favoriteIds = new Set(chatsOfLists({ favorites: isRecord(directories) ? directories.favorites : [] }).map((chat) => chat.id));
  const hidden = chatsOfLists(directories)
    .filter((chat) => !listedIds.has(chat.id))
    .map((chat) => ({ ...chat, is_favorite: favoriteIds.has(chat.id) }))
    .filter((chat) => inVariant(chat, variant))
    .map((chat) => ({ chat, listed: false }));
  const listed = withListed ? chats.filter((chat) => inVariant(chat, variant)).map((chat) => ({ chat, listed: true })) : [];
  return [...listed, ...hidden].sort((a, b) => byName(a.chat, b.chat));
}

/** An unread count as a row shows it (over 99: "99+"), or as the collapsed column does (over 9). */
export function countText(count: number, cap: 9 | 99 = 99): string {
  return count > cap ? `${cap}+` : String(count);
}

export type ChatTab = "conversations" | "scheduled" | "directories";

/** The tab of the chat section an address belongs to. */
export function chatTabOf(pathname: string): ChatTab {
  if (pathname.includes("/chat/directories")) return "directories";
  if (/\/chat\/scheduled\/?$/.test(pathname)) return "scheduled";
  return "conversations";
}
