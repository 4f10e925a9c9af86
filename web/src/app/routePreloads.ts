// The lazily loaded guards, layout and page that a signed-in address of an enterprise draws,
// requested together at start instead of one after another as each of them renders.

import { matchPath } from "react-router";
import { readStoredToken, readStoredUser } from "../core/session/storedSession";
import { KANBAN_VIEW } from "../environments/pages";
import * as Page from "./pages";

const ENTERPRISE_CHAIN = [Page.VerifiedAddressGuard, Page.OnboardingGuard, Page.SidebarLayout];

const ENTERPRISE_PAGES: readonly (readonly [string, { preload(): void }])[] = [
  ["/c/:enterprise_id", Page.HomePage],
  ...Page.VIEW_PAGES.filter(({ kind }) => kind.loadPage).map(({ kind, Page: ViewPage }) => [`/c/:enterprise_id/e/:environment_id/${kind.segment}/:viewId?`, ViewPage] as const),
  [`/c/:enterprise_id/e/:environment_id/t/:task_id/${KANBAN_VIEW.segment}`, Page.KanbanPage],
  [`/c/:enterprise_id/t/:task_id/${KANBAN_VIEW.segment}`, Page.KanbanPage],
  ["/c/:enterprise_id/e/:environment_id/t/:task_id/card", Page.TaskPage],
  ["/c/:enterprise_id/t/:task_id/card", Page.TaskPage],
  ["/c/:enterprise_id/chat/*", Page.ChatPage],
];

/** The pages `pathname` will draw, for a stored session; others load as they render. */
export function pagesToPreload(pathname: string, signedIn: boolean): { preload(): void }[] {
  if (!signedIn || !matchPath({ path: "/c/:enterprise_id", end: false }, pathname)) return [];
  const page = ENTERPRISE_PAGES.find(([pattern]) => matchPath(pattern, pathname))?.[1];
  return page ? [...ENTERPRISE_CHAIN, page] : ENTERPRISE_CHAIN;
}

export function preloadRoute(pathname: string): void {
  const signedIn = readStoredToken() !== null && readStoredUser() !== null;
  for (const page of pagesToPreload(pathname, signedIn)) page.preload();
}
