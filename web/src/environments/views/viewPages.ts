// The view kinds of an environment, in menu order: each one's route segment, its page (a
// kind without one stays on the not-found page), the placeholder while the page loads,
// the prefix of the URL filters a tab switch stores for it, and its tab icon and label.

import { BarChart3, CalendarDays, GanttChart, LayoutGrid, List, SquareKanban, type LucideIcon } from "lucide-react";
import { createElement, type ComponentType, type ReactNode } from "react";
import { DashboardSkeleton, ViewSkeleton } from "../../kit/feedback/skeletons";
import { VIEW_ROUTE_SEGMENTS, type EnvironmentViewType } from "../records/boardRecords";
import { KanbanSkeleton } from "./kanban/KanbanSkeleton";

export interface ViewKind {
  type: EnvironmentViewType;
  /** The address part after "/e/<environment>/". */
  segment: string;
  loadPage?: () => Promise<ComponentType>;
  fallback: ReactNode;
  /** Null for a kind that keeps no filters in the URL. */
  filterPrefix: string | null;
  icon: LucideIcon;
  labelKey: string;
}

/** One kind; its prefix keeps its own type, so a built view reads it as a text. */
const kind = <Prefix extends string | null>(type: EnvironmentViewType, rest: Omit<ViewKind, "type" | "segment" | "labelKey"> & { filterPrefix: Prefix }) => ({
  type,
  segment: VIEW_ROUTE_SEGMENTS[type],
  labelKey: `environment.view_type.${type}`,
  ...rest,
});

/** The board: the kind a task's address opens on. */
export const KANBAN_VIEW = kind("kanban", {
  loadPage: async () => (await import("./kanban/KanbanPage")).KanbanPage,
  fallback: createElement(KanbanSkeleton),
  filterPrefix: "board_",
  icon: SquareKanban,
});

export const VIEW_KINDS: readonly ViewKind[] = [
  KANBAN_VIEW,
  kind("list", { fallback: createElement(ViewSkeleton, { view: "list" }), filterPrefix: "listkanban_", icon: List }),
  kind("calendar", { fallback: createElement(ViewSkeleton, { view: "calendar" }), filterPrefix: "calendar_", icon: CalendarDays }),
  kind("graph", { fallback: createElement(DashboardSkeleton), filterPrefix: null, icon: BarChart3 }),
  kind("galery", { fallback: createElement(ViewSkeleton, { view: "gallery" }), filterPrefix: "galery_", icon: LayoutGrid }),
  kind("timeline", { fallback: createElement(ViewSkeleton, { view: "timeline" }), filterPrefix: "timeline_", icon: GanttChart }),
];

