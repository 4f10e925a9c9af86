// The lazily loaded guards, layout and page that a signed-in address of an enterprise draws,
// requested together at start instead of one after another as each of them renders; without a
// session, the sign-in page where the address leads there, requested with the entry's own
// first drawing instead of after it.

import { matchPath } from "react-router";
import { hasStoredSession } from "../core/session/storedSession";
import * as Page from "./pages";

const ENTERPRISE_CHAIN = [Page.VerifiedAddressGuard, Page.OnboardingGuard, Page.SidebarLayout];

const ENTERPRISE_PAGES: readonly (readonly [string, { preload(): Promise<void> }])[] = [
  ["/c/:enterprise_id", Page.HomePage],
  ["/c/:enterprise_id/e/:environment_id/k/:viewId?", Page.KanbanPage],
  ["/c/:enterprise_id/e/:environment_id/t/:task_id/k", Page.KanbanPage],
  ["/c/:enterprise_id/t/:task_id/k", Page.KanbanPage],
  ["/c/:enterprise_id/e/:environment_id/t/:task_id/card", Page.TaskPage],
  ["/c/:enterprise_id/t/:task_id/card", Page.TaskPage],
  ["/c/:enterprise_id/chat/*", Page.ChatPage],
];

// The start page and every enterprise address send a visitor to the sign-in page.
const SIGN_IN_ADDRESSES = ["/", "/index.html", "/login", "/login/:enterprise_uuid", "/c/*"];

/** The pages `pathname` will draw, with or without a stored session; others load as they render. */
export function pagesToPreload(pathname: string, signedIn: boolean): { preload(): Promise<void> }[] {
  if (!signedIn) return SIGN_IN_ADDRESSES.some((pattern) => matchPath(pattern, pathname)) ? [Page.LoginPage] : [];
  if (!matchPath({ path: "/c/:enterprise_id", end: false }, pathname)) return [];
  const page = ENTERPRISE_PAGES.find(([pattern]) => matchPath(pattern, pathname))?.[1];
  return page ? [...ENTERPRISE_CHAIN, page] : ENTERPRISE_CHAIN;
}

/** Requests the pages `pathname` will draw; settles once each of them is there or has failed. */
export async function preloadRoute(pathname: string): Promise<void> {
  await Promise.all(pagesToPreload(pathname, hasStoredSession()).map((page) => page.preload()));
}
