// What a card face shows: whether a native element is visible, how stamps and priorities
// read, whether a rich text has content, the card's home environment, and the custom-field
// values condensed for the face.

import { hasShownValue, normalizeFieldType, type ShownField } from "../../../../cards/cardFields";
import type { Card } from "../../../../cards/cardRecords";
import type { Environment } from "../../../../core/currentEnvironment/environment";
import { readLocal } from "../../../../kit/storage";
import { isRecord } from "../../../../kit/isRecord";

type Fields = Record<string, unknown>;

// The native field of each global key, when it has another name.
const NATIVE_FIELD: Readonly<Record<string, string>> = { date: "due_start", dateCreate: "created_at", tags: "labels", responsibles: "responsables" };

export interface FaceElement {
  visibilityId: string;
  globalKey: string;
}

export const FACE_ELEMENTS = {
  description: { visibilityId: "description", globalKey: "description" },
  created: { visibilityId: "date_created", globalKey: "dateCreate" },
  conclusion: { visibilityId: "date_conclusion", globalKey: "date" },
  dueDate: { visibilityId: "due_date", globalKey: "date" },
  priority: { visibilityId: "priority", globalKey: "priority" },
  tags: { visibilityId: "labels", globalKey: "tags" },
  responsibles: { visibilityId: "responsible", globalKey: "responsibles" },
} as const satisfies Record<string, FaceElement>;

/** The element's view option: the environment's native-field entry, else its field visibility, else "BOTH". */
function viewOptionOf(environment: Environment | null, globalKey: string): string {
  const field = NATIVE_FIELD[globalKey] ?? globalKey;
  const native = environment?.fields?.native_fields?.find((entry) => entry.key === field);
  if (native) return native.view_option;
  return environment?.fields_visibility?.find((entry) => entry.field === field)?.view_option ?? "BOTH";
}

/** Shown on the face: "BOTH" or "CARD", and the view's visibility true, or without a value not hidden in local storage. */
export function isElementVisible(element: FaceElement, environment: Environment | null, columnVisibility: Readonly<Record<string, boolean>>): boolean {
  const option = viewOptionOf(environment, element.globalKey);
  if (option !== "BOTH" && option !== "CARD") return false;
  const value = columnVisibility[element.visibilityId];
  if (value !== undefined) return value === true;
  return readLocal(`visibilityy_${environment?.id ?? ""}_${element.visibilityId}`) !== "hidden";
}

const pad = (value: number) => String(value).padStart(2, "0");

/** "dd/MM/yyyy HH:mm", or "dd/MM/yyyy" at local midnight; six fraction digits before "Z" are dropped; nothing for an unreadable stamp. */
export function formatStamp(stamp: unknown): string {
  if (typeof stamp !== "string" || stamp.trim() === "") return "";
  const date = new Date(stamp.trim().replace(/\.\d{6}Z$/, "Z"));
  if (Number.isNaN(date.getTime())) return "";
  const day = `${pad(date.getDate())}/${pad(date.getMonth() + 1)}/${date.getFullYear()}`;
  return date.getHours() === 0 && date.getMinutes() === 0 ? day : `${day} ${pad(date.getHours())}:${pad(date.getMinutes())}`;
}

const PRIORITY_KEYS: Readonly<Record<string, "High" | "Low" | "Medium" | "Urgent">> = {
  alta: "High",
  high: "High",
  baixa: "Low",
  low: "Low",
  media: "Medium",
  medium: "Medium",
  urgente: "Urgent",
  urgent: "Urgent",
};

/** The priority's translation key, lower-cased and without accents; none for any other value. */
export function facePriority(priority: unknown): "High" | "Low" | "Medium" | "Urgent" | null {
  if (typeof priority !== "string") return null;
  const plain = priority.normalize("NFD").replace(/\p{M}/gu, "").trim().toLowerCase();
  return PRIORITY_KEYS[plain] ?? null;
}

const CONTENT_TYPES = new Set([
  "img", "image", "video", "audio", "file", "media_embed", "media_video", "media_audio", "media_file", "media_embed_link", "table", "hr",
  "horizontal_rule", "divider", "mention", "date", "toggle", "column_group", "equation", "inline_equation", "link_preview", "excalidraw",
  "code_block", "checkList", "check_list",
]);
const MAX_DEPTH = 20;

const filled = (value: unknown) => typeof value === "string" && value.trim() !== "";

/** Whether a rich-text value holds anything (text, a media or block node), at most 20 levels deep. */
export function hasRichContent(value: unknown, depth = 0): boolean {
  if (depth > MAX_DEPTH) return false;
  if (typeof value === "string") {
    const text = value.trim();
    if (text.startsWith("[") || text.startsWith("{")) {
      try {
        return hasRichContent(JSON.parse(text), depth + 1);
      } catch {
        return text !== "";
      }
    }
    return text !== "";
  }
  if (typeof value === "boolean") return value;
  if (typeof value === "number") return value !== 0;
  if (Array.isArray(value)) return value.some((item) => hasRichContent(item, depth + 1));
  if (!isRecord(value)) return false;
  if (filled(value.text) || CONTENT_TYPES.has(String(value.type)) || filled(value.url) || filled(value.src)) return true;
  return ["children", "content", "caption"].some((field) => value[field] !== undefined && hasRichContent(value[field], depth + 1));
}

/** The card's home environment: the first pivot's `default_environment`, else the entry's, else the selected environment's. */
export function homeEnvironmentId(card: Card, entryDefault: unknown, selectedId: number | undefined): number | undefined {
  const candidates = [card.card_pivots?.[0]?.default_environment, entryDefault, selectedId];
  return candidates.map(Number).find((id) => Number.isInteger(id) && id > 0);
}

export type FaceField = ShownField;

const TYPE_RANK = ["color", "text", "number", "currency", "link", "date", "datetime-local", "select", "relation", "label", "people", "rating", "poll", "progress", "file"];
const rankOf = (type: string) => {
  const rank = TYPE_RANK.indexOf(type);
  return rank < 0 ? TYPE_RANK.length : rank;
};
const numberOf = (value: unknown): number | null => {
  const number = typeof value === "string" && value.trim() !== "" ? Number(value) : value;
  return typeof number === "number" && Number.isFinite(number) ? number : null;
};
const fieldIdOf = (input: Fields) => numberOf(input.input_card_id) ?? numberOf(input.input_id) ?? numberOf(input.id);

/**
 * The custom-field values a face shows, in order: hidden ones and those switched off in the
 * view skipped, a repeated field replacing the earlier one in place, ordered by sort, type,
 * name and position; files and empty values left out.
 */
export function faceFields(inputs: unknown, columnVisibility: Readonly<Record<string, boolean>>): FaceField[] {
  const list = (Array.isArray(inputs) ? inputs : []).filter(isRecord);
  const kept: { field: Fields; position: number }[] = [];
  list.forEach((input, position) => {
    if (Number(input.hide) === 1 || (isRecord(input.input) && Number(input.input.hide) === 1)) return;
    const id = fieldIdOf(input);
    if (id !== null && columnVisibility[`input_${id}`] === false) return;
    const type = normalizeFieldType(input.type);
    const name = typeof input.name === "string" ? input.name.trim() : "";
    const field = { ...input, type, name };
    const same = kept.findIndex(({ field: held }) => {
      const heldId = fieldIdOf(held);
      return id !== null && heldId !== null ? heldId === id : String(held.name).toLowerCase() === name.toLowerCase() && held.type === type;
    });
    if (same >= 0) kept[same] = { field, position: kept[same].position };
    else kept.push({ field, position });
  });
  const sortKey = ({ field, position }: { field: Fields; position: number }) => numberOf(field.sort) ?? numberOf(field.input_sort) ?? fieldIdOf(field) ?? 10000 + position;
  kept.sort(
    (a, b) =>
      sortKey(a) - sortKey(b) ||
      rankOf(String(a.field.type)) - rankOf(String(b.field.type)) ||
      String(a.field.name).toLowerCase().localeCompare(String(b.field.name).toLowerCase()) ||
      a.position - b.position,
  );
  return kept.flatMap(({ field }) => {
    const value = typeof field.value === "string" || typeof field.value === "number" ? String(field.value).trim() : "";
    if (field.type === "file") return [];
    const shown: FaceField = { id: String(fieldIdOf(field) ?? field.name), name: String(field.name), type: String(field.type), value, source: field };
    if (typeof field.color === "string") shown.color = field.color;
    return hasShownValue(shown) ? [shown] : [];
  });
}
