// The environment as the page keeps it: every record read from storage, a cached list
// or the server passes `normalizeEnvironment`, which rejects what lacks a numeric id (text is converted), a
// uuid or a name and settles the panel and attachment sizes.

import { isRecord } from "../../kit/isRecord";

export type ViewOption = "BOTH" | "CARD" | "DETAIL" | "NONE";

export interface FieldEntry {
  key: string;
  label: string;
  view_option: ViewOption | string;
  [field: string]: unknown;
}

export interface FieldLists {
  native_fields?: FieldEntry[];
  custom_fields?: FieldEntry[];
}

export type CardPanelSize = "sidebar" | "modal" | "full";
export type AttachmentGridSize = "P" | "M" | "G";

/** The current user's access record of an environment. */
export interface EnvironmentAccess {
  id?: number | null;
  environment_id?: number;
  user_id?: number;
  role_environment?: string | null;
  permissions?: unknown;
  [field: string]: unknown;
}

export interface BreadcrumbEntry {
  id: number;
  name: string;
  type: string;
}

export interface Environment {
  id: number;
  uuid: string;
  name: string;
  card_painel_size: CardPanelSize;
  annex_grid_size?: AttachmentGridSize | null;
  enterprise_id?: number;
  user_id?: number;
  photo?: string | null;
  color?: string | null;
  folder_id?: number | string | null;
  breadcrumb?: BreadcrumbEntry[];
  permission?: "public" | "private" | string;
  only_member?: number;
  lead?: boolean;
  user_permission?: EnvironmentAccess | null;
  user_preferences?: { card_painel_size?: string; annex_grid_size?: string | null } | null;
  is_favorite?: boolean;
  total_cards?: number;
  cards_count?: number;
  fields?: FieldLists;
  fields_by_level?: Record<string, FieldLists>;
  fields_visibility?: { field: string; view_option: string }[];
  wp_distribution_type?: string;
  wp_selected_users?: number[];
  wp_notification_mode?: string;
  [field: string]: unknown;
}

const PANEL_SIZES: readonly string[] = ["sidebar", "modal", "full"];
const GRID_SIZES: readonly string[] = ["P", "M", "G"];

type Fields = Record<string, unknown>;

const recordOf = (value: unknown): Fields | null => (isRecord(value) ? value : null);

const nonEmptyText = (value: unknown): string => (typeof value === "string" ? value.trim() : "");

function preference(record: Fields, name: string): unknown {
  return record[name] ?? recordOf(record.user_preferences)?.[name] ?? recordOf(record.user_permission)?.[name];
}

/** The environment, or null when the record has no finite numeric id, no uuid or no name. */
export function normalizeEnvironment(value: unknown): Environment | null {
  const record = recordOf(value);
  if (!record) return null;
  const id = typeof record.id === "string" && record.id.trim() !== "" ? Number(record.id) : record.id;
  const uuid = nonEmptyText(record.uuid);
  if (typeof id !== "number" || !Number.isFinite(id) || !uuid || !nonEmptyText(record.name)) return null;

  const panel = preference(record, "card_painel_size");
  const grid = preference(record, "annex_grid_size");
  const normalized: Environment = {
    ...record,
    id,
    uuid,
    name: record.name as string,
    card_painel_size: typeof panel === "string" && PANEL_SIZES.includes(panel) ? (panel as CardPanelSize) : "sidebar",
    annex_grid_size: typeof grid === "string" && GRID_SIZES.includes(grid) ? (grid as AttachmentGridSize) : null,
  };
  if (!Array.isArray(record.breadcrumb)) delete normalized.breadcrumb;
  return normalized;
}

/**
 * The environment record of a single-environment answer: the record itself, a list whose
 * first element it is, or {environment, breadcrumb} whose `environment` is the record, a
 * list, or an object holding it under `environment`. A breadcrumb beside it is attached.
 */
export function environmentFromAnswer(answer: unknown): Environment | null {
  const outer = recordOf(answer);
  const inner = outer && "environment" in outer ? outer.environment : answer;
  const innerRecord = recordOf(inner);
  const candidate = Array.isArray(inner) ? inner[0] : innerRecord && "environment" in innerRecord ? innerRecord.environment : inner;
  const environment = recordOf(Array.isArray(candidate) ? candidate[0] : candidate);
  if (!environment) return null;
  const breadcrumb = outer?.breadcrumb ?? innerRecord?.breadcrumb ?? environment.breadcrumb;
  return normalizeEnvironment(Array.isArray(breadcrumb) ? { ...environment, breadcrumb } : environment);
}
