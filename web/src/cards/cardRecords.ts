// The card records as the API server sends them (snake_case JSON). Normalising keeps every
// field the server sent, settles the priority and fills `attachments_count` from
// `annexes_count` when only that came.

import { normalizePriority } from "./cardPriority";
import { isRecord } from "../kit/isRecord";

type Fields = Record<string, unknown>;
type Flag = boolean | 0 | 1;

export interface CardEnvironmentRef {
  id: number;
  uuid?: string;
  name?: string;
  photo?: string | null;
  color?: string | null;
  user_permission?: { role_environment?: string | null; [field: string]: unknown } | null;
  [field: string]: unknown;
}

export interface CardPivot {
  id?: number;
  card_id?: number;
  environment_id?: number | null;
  pipeline_id?: number | null;
  default_environment?: number | null;
  sort_card?: number;
  shows_on_board?: Flag;
  environment?: CardEnvironmentRef | null;
  column?: { id: number; name?: string; color?: string | null; photo?: string | null; [field: string]: unknown } | null;
  [field: string]: unknown;
}

export interface CardUser {
  id?: number;
  name?: string;
  email?: string;
  color?: string | null;
  letter?: string | null;
  profile_photo_path?: string | null;
  [field: string]: unknown;
}

export interface CardResponsible {
  id?: number;
  user_id?: number;
  user?: CardUser | null;
  role?: string | null;
  [field: string]: unknown;
}

export interface CardTag {
  id?: number;
  label_card_id?: number;
  label_card?: { id?: number; name?: string; color?: string | null } | null;
  [field: string]: unknown;
}

export interface Card {
  id: number;
  uuid: string;
  title?: string;
  description?: string | null;
  content?: string | null;
  priority?: string | null;
  due_start?: string | null;
  due_end?: string | null;
  date?: string | null;
  finished_at?: string | null;
  started_at?: string | null;
  date_conclusion?: string | null;
  user_id?: number;
  pipeline_id?: number | null;
  environment_id?: number | null;
  environment?: CardEnvironmentRef | null;
  card_pivots?: CardPivot[];
  card_pivots_filtered?: CardPivot[];
  parent_card_id?: number | null;
  parent_card?: { id: number; uuid?: string; title?: string } | null;
  checklist?: 0 | 1;
  private?: Flag;
  my_role?: string | null;
  responsable?: CardResponsible[];
  label_cards_active?: CardTag[];
  attachments_count?: number;
  annexes_count?: number;
  deleted_at?: string | null;
  [field: string]: unknown;
}

export interface CustomFieldOption {
  id: number;
  content: string;
  color?: string | null;
  input_card_id?: number;
  [field: string]: unknown;
}

export interface CustomField {
  id: number;
  name: string;
  type: string;
  sort?: number;
  hide?: 0 | 1;
  view_option?: string;
  environment_id?: number;
  relation_environment_id?: number | null;
  option_selects?: CustomFieldOption[];
  [field: string]: unknown;
}

export interface CustomFieldValue {
  id?: number;
  input_card_id: number;
  content?: string | null;
  option_select_id?: number | null;
  option_select?: { content?: string; color?: string | null } | null;
  relation_card_id?: number | null;
  relation_card?: { id?: number; uuid?: string; title?: string } | null;
  people_user_id?: number | null;
  people_user?: { id?: number; name?: string; profile_photo_path?: string | null } | null;
  currency_code?: string | null;
  country_code?: string | null;
  files?: unknown[];
  [field: string]: unknown;
}

export interface BreadcrumbEntry {
  id: number;
  uuid?: string;
  title?: string;
  type?: string;
  [field: string]: unknown;
}

export interface CardDetail {
  card: Card;
  environment?: CardEnvironmentRef | null;
  environment_inputs?: CustomField[];
  content_inputs?: CustomFieldValue[];
  files?: unknown[];
  breadcrumb?: BreadcrumbEntry[];
  history?: { data?: unknown[]; total_count?: number };
  comments?: { data?: unknown[] };
  [field: string]: unknown;
}

const recordOf = (value: unknown): Fields | null =>
  isRecord(value) ? value : null;

/** A card with its fields kept; null for anything that is no record. */
export function normalizeCard(value: unknown): Card | null {
  const record = recordOf(value);
  if (!record) return null;
  const card = { ...record } as Card;
  if (typeof card.priority === "string") card.priority = normalizePriority(card.priority);
  if (card.attachments_count === undefined && typeof card.annexes_count === "number") card.attachments_count = card.annexes_count;
  return card;
}

/** A card-detail answer with its card normalised; null when it carries no card. */
export function normalizeCardDetail(value: unknown): CardDetail | null {
  const record = recordOf(value);
  const card = normalizeCard(record?.card);
  if (!record || !card) return null;
  return { ...record, card } as CardDetail;
}

/** A flag sent as a boolean or as 0/1. */
export const isFlagSet = (value: unknown): boolean => value === true || value === 1 || value === "1";

/** The user a responsible entry names: `user.id`, else `user_id`, else `id`. */
export function responsibleUserId(entry: CardResponsible): number | undefined {
  return entry.user?.id ?? entry.user_id ?? entry.id;
}

const tagName = (tag: CardTag) => (tag.label_card?.name ?? "").trim().toLowerCase();

/** Two assignments of the same tag: the same `label_card` id, or, lacking one, the same name. */
export function isSameTag(a: CardTag, b: CardTag): boolean {
  const [idA, idB] = [a.label_card?.id, b.label_card?.id];
  if (idA !== undefined && idB !== undefined) return idA === idB;
  return tagName(a) !== "" && tagName(a) === tagName(b);
}

/** Depth of an open card: its breadcrumb's task entries, or 1 for a child without any. */
export function hierarchyLevel(detail: Pick<CardDetail, "card" | "breadcrumb">): number {
  const tasks = (detail.breadcrumb ?? []).filter((entry) => (entry.type ?? "CARD").toUpperCase() === "CARD").length;
  if (tasks === 0 && detail.card.parent_card_id) return 1;
  return tasks;
}

/** The title lists show; the translation `untitled` stands for an empty one. */
export const UNTITLED_BREADCRUMB = "(Sem título)";
