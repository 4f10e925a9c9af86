// The records of an environment's board: folders, columns, tags and saved views.

import type { Environment } from "../../core/currentEnvironment/environment";

export interface Folder {
  id: number;
  name: string;
  emoji?: string | null;
  color?: string | null;
  parent_id: number | null;
  children?: Folder[];
  environments?: Environment[];
  [field: string]: unknown;
}

/** GET /folder. */
export interface FolderAnswer {
  folders: { folder: Folder }[];
  environments: Environment[];
  favorite_environments: Environment[];
  sidebar_style?: unknown;
}

export interface Pipeline {
  id: number;
  uuid: string;
  name: string;
  color?: string | null;
  photo?: string | null;
  hide?: number;
  sort: number;
  only_responsable_card?: number;
  column_order?: unknown[];
  environment_id?: number;
  enterprise_id?: number;
  deleted_at?: string | null;
  client_key?: string | number;
  is_optimistic?: boolean;
  column_key?: string;
  [field: string]: unknown;
}

export interface Tag {
  id: number;
  name: string;
  color?: string | null;
  sort?: number;
}

export const TAG_FALLBACK_COLOUR = "#757575";

export type EnvironmentViewType = "kanban" | "list" | "calendar" | "graph" | "galery" | "timeline";

export interface EnvironmentView {
  id: number | `optimistic-${string}`;
  environment_id: number;
  name: string;
  type: EnvironmentViewType;
  visibility: "public" | "private";
  is_default: boolean;
  filters: Record<string, unknown> | null;
  display_settings?: Record<string, unknown>;
  is_offline_draft?: boolean;
}

export const VIEW_ROUTE_SEGMENTS: Readonly<Record<EnvironmentViewType, string>> = {
  kanban: "k",
  list: "list",
  calendar: "calendar",
  graph: "graphics",
  galery: "galery",
  timeline: "timeline",
};

const VIEW_TYPES_BY_SEGMENT = new Map(Object.entries(VIEW_ROUTE_SEGMENTS).map(([type, segment]) => [segment, type as EnvironmentViewType]));

export const viewTypeOfSegment = (segment: string): EnvironmentViewType | undefined => VIEW_TYPES_BY_SEGMENT.get(segment);

/** A view not yet confirmed: never asked for its permission list. */
export const isOptimisticView = (id: unknown): boolean => typeof id === "string" && id.startsWith("optimistic-");

/** White or empty counts as no colour. */
export const isColourlessColumn = (color: string | null | undefined): boolean => !color || /^#(fff|ffffff)$/i.test(color.trim());

/** An environment's `photo` is a picture when it holds "/" or "http"; otherwise an emoji. */
export const isPicturePhoto = (photo: string | null | undefined): boolean => Boolean(photo && (photo.includes("/") || photo.includes("http")));
