// The tabs of the enterprises layout: their counts from the user's enterprise overview and
// which one the address highlights.

import type { EnterpriseOverview } from "../../core/enterprise/enterprisesApi";
import { parseManageEnterprisesTab, type ManageEnterprisesTab } from "../../settings/manageEnterprisesTab";

export interface EnterpriseTab {
  key: ManageEnterprisesTab;
  label: readonly [string, string];
}

export const ENTERPRISE_TABS: readonly EnterpriseTab[] = [
  { key: "todos", label: ["all", "Todos"] },
  { key: "ativos", label: ["active_workspaces", "Espaços ativos"] },
  { key: "convites", label: ["invites", "Convites"] },
  { key: "excluidos", label: ["deleted_workspaces", "Espaços excluídos"] },
];

/** A list's length, else a page's `total`, else the length of its `data`, else 0. */
export function memberCount(member: unknown): number {
  if (Array.isArray(member)) return member.length;
  if (typeof member !== "object" || member === null) return 0;
  const { total, data } = member as { total?: unknown; data?: unknown };
  if (typeof total === "number") return total;
  return Array.isArray(data) ? data.length : 0;
}

export function enterpriseTabCounts(overview: EnterpriseOverview | undefined): Record<ManageEnterprisesTab, number> {
  const active = memberCount(overview?.enterprises) + memberCount(overview?.enterprises_pending);
  const invites = memberCount(overview?.pending_invites) + memberCount(overview?.connection_invites);
  const deleted = memberCount(overview?.enterprises_to_restore);
  return { todos: active + invites + deleted, ativos: active, convites: invites, excluidos: deleted };
}

/** The tab the address highlights: the `tab` parameter on the enterprises page, "excluidos" on a recover address. */
export function highlightedTab(pathname: string, tab: string | null): ManageEnterprisesTab | null {
  const path = pathname.replace(/\/+$/, "");
  if (path === "/manage-enterprises") return parseManageEnterprisesTab(tab);
  return path.startsWith("/manage-enterprises/recover/") ? "excluidos" : null;
}

export const tabAddress = (key: ManageEnterprisesTab) => (key === "todos" ? "/manage-enterprises" : `/manage-enterprises?tab=${key}`);
