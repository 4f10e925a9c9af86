// The emoji set the pickers show, bundled with the page (no download at run time).

import data, { type Emoji, type EmojiMartData } from "@emoji-mart/data";

const set = data as EmojiMartData;

export interface EmojiCategory {
  id: string;
  label: string;
  emojis: string[];
}

const CATEGORY_LABELS: Readonly<Record<string, string>> = {
  people: "Sorrisos",
  nature: "Natureza",
  foods: "Comida",
  activity: "Atividade",
  places: "Lugares",
  objects: "Objetos",
  symbols: "Símbolos",
  flags: "Bandeiras",
};

export const RECENT_CATEGORY = { id: "recent", label: "Recentes" } as const;

export const emojiCategories: readonly EmojiCategory[] = set.categories.map((category) => ({
  id: category.id,
  label: CATEGORY_LABELS[category.id] ?? category.id,
  emojis: category.emojis,
}));

export function emojiById(id: string): Emoji | undefined {
  return set.emojis[id] ?? set.emojis[set.aliases[id] ?? ""];
}

export function nativeOf(emoji: Emoji): string {
  return emoji.skins[0]?.native ?? "";
}

/** Emojis whose id, name or keywords contain every word of the query, in the set's order. */
export function searchEmojis(query: string, exclude: ReadonlySet<string> = new Set()): Emoji[] {
  const words = query.toLowerCase().split(/\s+/).filter(Boolean);
  if (words.length === 0) return [];
  const found: Emoji[] = [];
  for (const category of emojiCategories) {
    for (const id of category.emojis) {
      const emoji = set.emojis[id];
      if (!emoji || exclude.has(id)) continue;
      const haystack = [emoji.id, emoji.name.toLowerCase(), ...emoji.keywords.map((keyword) => keyword.toLowerCase())];
      if (words.every((word) => haystack.some((text) => text.includes(word)))) found.push(emoji);
    }
  }
  return found;
}
