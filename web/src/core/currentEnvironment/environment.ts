// The environment as the page keeps it: every record read from storage, a cached list
// or the server passes `normalizeEnvironment`, which rejects what lacks an id, a uuid or
// a name and settles the panel and attachment sizes.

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
export type AnnexGridSize = "P" | "M" | "G";

export interface Environment {
  id: number;
  uuid: string;
  name: string;
  card_painel_size: CardPanelSize;
  annex_grid_size?: AnnexGridSize;
  breadcrumb?: unknown[];
  fields?: FieldLists;
  fields_by_level?: Record<string, FieldLists>;
  user_permission?: { role_environment?: string | null; [field: string]: unknown } | null;
  folder_id?: number | string | null;
  [field: string]: unknown;
}

const PANEL_SIZES: readonly string[] = ["sidebar", "modal", "full"];
const GRID_SIZES: readonly string[] = ["P", "M", "G"];

type Fields = Record<string, unknown>;

const recordOf = (value: unknown): Fields | null => (typeof value === "object" && value !== null ? (value as Fields) : null);

function preference(record: Fields, name: string): unknown {
  return record[name] ?? recordOf(record.user_preferences)?.[name] ?? recordOf(record.user_permission)?.[name];
}

export function normalizeEnvironment(value: unknown): Environment | null {
  const record = recordOf(value);
  if (!record || Array.isArray(record)) return null;
  const id = typeof record.id === "string" && record.id.trim() !== "" ? Number(record.id) : record.id;
  const uuid = typeof record.uuid === "string" ? record.uuid.trim() : "";
  if (typeof id !== "number" || !Number.isFinite(id) || !uuid || typeof record.name !== "string") return null;

  const panel = preference(record, "card_painel_size");
  const grid = preference(record, "annex_grid_size");
  const normalized: Environment = {
    ...record,
    id,
    uuid,
    name: record.name,
    card_painel_size: typeof panel === "string" && PANEL_SIZES.includes(panel) ? (panel as CardPanelSize) : "sidebar",
  };
  if (typeof grid === "string" && GRID_SIZES.includes(grid)) normalized.annex_grid_size = grid as AnnexGridSize;
  else delete normalized.annex_grid_size;
  if (!Array.isArray(record.breadcrumb)) delete normalized.breadcrumb;
  return normalized;
}
