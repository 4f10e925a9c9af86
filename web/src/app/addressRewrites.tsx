// Addresses that only lead elsewhere: the shell's start address, old profile addresses and
// task addresses of the kanban, whose task moves into the query for the board to open.

import { Navigate, useLocation, useParams } from "react-router";

/** The desktop window opens "/index.html": it is the start page, query and fragment kept. */
export function StartPageRedirect() {
  const { search, hash } = useLocation();
  return <Navigate to={`/${search}${hash}`} replace />;
}

export type ProfileTab = "idioma" | "seguranca";

/** The user profile's tab, inside the enterprise of the address, or "/" without one. */
export function profileTabAddress(enterpriseId: string | undefined, tab: ProfileTab): string {
  return enterpriseId ? `/c/${enterpriseId}/profile/profile-user?tab=${tab}` : "/";
}

export function ProfileTabRedirect({ tab }: { tab: ProfileTab }) {
  const { enterprise_id: enterpriseId } = useParams();
  return <Navigate to={profileTabAddress(enterpriseId, tab)} replace />;
}

/** ".../profile/profile-enterprise/x?q" → ".../settings/x?q". */
export function enterpriseSettingsAddress(pathname: string, search: string): string {
  return pathname.replace("/profile/profile-enterprise", "/settings") + search;
}

export function ProfileEnterpriseRedirect() {
  const { pathname, search } = useLocation();
  return <Navigate to={enterpriseSettingsAddress(pathname, search)} replace />;
}

const ENVIRONMENT_TASK_ON_BOARD = /(\/e\/[^/]+)\/t\/[^/]+(\/k)\/?$/;

/**
 * Where a task address of the kanban leads: the same path with `task_id` in the query
 * (".../e/ENV/t/TASK/k" loses its task segment on the way), or null when the query
 * already names the task or the address names none.
 */
export function taskOnBoardAddress(pathname: string, search: string, taskId: string | undefined): string | null {
  const query = new URLSearchParams(search);
  if (!taskId || query.has("task_id")) return null;
  query.set("task_id", taskId);
  return `${pathname.replace(ENVIRONMENT_TASK_ON_BOARD, "$1$2")}?${query.toString()}`;
}

/** Rendered beside the kanban. */
export function TaskAddressRewrite() {
  const { task_id: taskId } = useParams();
  const { pathname, search } = useLocation();
  const target = taskOnBoardAddress(pathname, search, taskId);
  return target === null ? null : <Navigate to={target} replace />;
}
