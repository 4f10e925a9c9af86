// The title and description of a delete confirmation, by kind and count. Deleting into
// the trash (not permanent) drops the words about permanence and irreversibility.

export type TrashKind = "item" | "environment" | "column" | "note";

export type Translate = (key: string, values: { name: string; count: number }) => string;

const BASE_KEYS: Readonly<Record<TrashKind, string>> = {
  item: "trash_confirm_delete_item",
  environment: "trash_confirm_delete_environment",
  column: "trash_confirm_delete_column",
  note: "trash_confirm_delete_note",
};

const TITLE_WORDS = /\s*\b(permanentemente|permanently)\b\s*/gi;
const DESCRIPTION_WORDS = /\s*(Esta ação é irreversível\.|This action is irreversible\.|\bpermanentemente\b|\bpermanente\b|\bpermanently\b|\bpermanent\b)\s*/gi;

const tidy = (text: string, words: RegExp) => text.replace(words, " ").replace(/\s+\?$/, "?").replace(/\s+/g, " ").trim();

export function getTrashDeleteConfirmCopy(t: Translate, kind: TrashKind, count: number, name: string, permanent = true) {
  const form = count > 1 ? "bulk" : "single";
  const base = BASE_KEYS[kind];
  const values = { name, count };
  const title = t(`${base}_title_${form}`, values);
  const description = t(`${base}_description_${form}`, values);
  if (permanent) return { title, description };
  return { title: tidy(title, TITLE_WORDS), description: tidy(description, DESCRIPTION_WORDS) };
}
