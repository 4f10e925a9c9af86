// The recently used emojis: most recent first, at most 24, kept in local storage.

import { readLocalJson, writeLocal } from "../storage";
import { emojiById } from "./emojiData";

export const RECENT_EMOJIS_KEY = "chat:emoji-recently-used";
export const MAX_RECENT_EMOJIS = 24;

export function readRecentEmojis(): string[] {
  const stored = readLocalJson(RECENT_EMOJIS_KEY);
  if (!Array.isArray(stored)) return [];
  const ids = stored.filter((id): id is string => typeof id === "string" && emojiById(id) !== undefined);
  return [...new Set(ids)].slice(0, MAX_RECENT_EMOJIS);
}

export function rememberEmoji(id: string): string[] {
  const next = [id, ...readRecentEmojis().filter((known) => known !== id)].slice(0, MAX_RECENT_EMOJIS);
  writeLocal(RECENT_EMOJIS_KEY, JSON.stringify(next));
  return next;
}
