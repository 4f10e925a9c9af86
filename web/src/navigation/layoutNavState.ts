// The layout memory of one user in one enterprise, in local storage: the last main
// address, the last main view of each environment and the open sidebar folders. Whatever
// is stored is normalised on reading; without both ids nothing is kept.

import { readLocalJson, writeLocal } from "../kit/storage";
import { isRecord } from "../kit/isRecord";

export type EnvironmentView = "k" | "list";

export interface LayoutNavState {
  version: 1;
  updatedAt: string;
  lastMainRoute?: string;
  lastEnvironmentViewByEnvUuid: Record<string, EnvironmentView>;
  openFoldersById: Record<string, boolean>;
}

export type LayoutNavPatch = Partial<Omit<LayoutNavState, "version" | "updatedAt">>;


const isView = (value: unknown): value is EnvironmentView => value === "k" || value === "list";

function entriesWhere<T>(value: unknown, keep: (entry: unknown) => entry is T): Record<string, T> {
  if (!isRecord(value)) return {};
  return Object.fromEntries(Object.entries(value).filter((entry): entry is [string, T] => keep(entry[1])));
}

export function normalizeLayoutNavState(value: unknown): LayoutNavState {
  const stored = isRecord(value) ? value : {};
  const state: LayoutNavState = {
    version: 1,
    updatedAt: typeof stored.updatedAt === "string" ? stored.updatedAt : new Date().toISOString(),
    lastEnvironmentViewByEnvUuid: entriesWhere(stored.lastEnvironmentViewByEnvUuid, isView),
    openFoldersById: entriesWhere(stored.openFoldersById, (entry): entry is boolean => typeof entry === "boolean"),
  };
  if (typeof stored.lastMainRoute === "string") state.lastMainRoute = stored.lastMainRoute;
  return state;
}

export function layoutNavKey(userId: number | string | null | undefined, enterpriseId: number | string | null | undefined): string | null {
  const user = userId === null || userId === undefined ? "" : String(userId);
  const enterprise = enterpriseId === null || enterpriseId === undefined ? "" : String(enterpriseId);
  return user && enterprise ? `layout_nav_v1_${user}_${enterprise}` : null;
}

export function readLayoutNavState(key: string | null): LayoutNavState {
  return normalizeLayoutNavState(key ? readLocalJson(key) : null);
}

export function writeLayoutNavState(key: string | null, patch: LayoutNavPatch): LayoutNavState {
  if (!key) return normalizeLayoutNavState(null);
  const next = normalizeLayoutNavState({ ...readLayoutNavState(key), ...patch, updatedAt: new Date().toISOString() });
  return writeLocal(key, JSON.stringify(next)) ? next : normalizeLayoutNavState(null);
}

/** The path without hash, query and trailing slashes ("/" when nothing remains). */
function pathOf(address: string): string {
  const path = (address.split("#")[0] ?? "").split("?")[0] ?? "";
  return path.replace(/\/+$/, "") || "/";
}

const MAIN_ROUTES = [
  /^\/c\/[^/]+$/,
  /^\/c\/[^/]+\/(?:inbox|notification|notes|calendar|graphics)$/,
  /^\/c\/[^/]+\/f\/[^/]+$/,
  /^\/c\/[^/]+\/e\/[^/]+\/(?:k|list)$/,
];
const TASK_ROUTE = /^(\/c\/[^/]+\/e\/[^/]+)\/t\/[^/]+\/(?:k|card)$/;

/** The main address of an address: the path of a main page, a task's board, else none. */
export function mainRouteOf(address: string): string | null {
  const path = pathOf(address);
  if (MAIN_ROUTES.some((route) => route.test(path))) return path;
  const task = TASK_ROUTE.exec(path);
  return task ? `${task[1]}/k` : null;
}

export function environmentUuidOf(address: string | null | undefined): string | null {
  return /^\/c\/[^/]+\/e\/([^/?#]+)/.exec(address ?? "")?.[1] ?? null;
}

export function environmentViewOf(address: string | null | undefined): EnvironmentView | null {
  const view = /^\/c\/[^/]+\/e\/[^/]+\/(k|list)$/.exec(pathOf(address ?? ""))?.[1];
  return isView(view) ? view : null;
}

/** The environment's address at its remembered view, else the last main address's view there, else the board. */
export function environmentRoute(enterpriseUuid: string | null | undefined, environmentUuid: string | null | undefined, state: LayoutNavState): string | null {
  if (!enterpriseUuid || !environmentUuid) return null;
  const lastRoute = state.lastMainRoute;
  const lastView = environmentUuidOf(lastRoute) === environmentUuid ? environmentViewOf(lastRoute) : null;
  const view = state.lastEnvironmentViewByEnvUuid[environmentUuid] ?? lastView ?? "k";
  return `/c/${enterpriseUuid}/e/${environmentUuid}/${view}`;
}
