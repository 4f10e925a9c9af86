import { describe, expect, it } from "vitest";
import * as Page from "./pages";
import { pagesToPreload } from "./routePreloads";

const CHAIN = [Page.VerifiedAddressGuard, Page.OnboardingGuard, Page.SidebarLayout];

describe("the pages an address preloads", () => {
  it.each([
    ["/c/acme/e/env/k", [...CHAIN, Page.KanbanPage]],
    ["/c/acme/e/env/k/12", [...CHAIN, Page.KanbanPage]],
    ["/c/acme/e/env/list/4", CHAIN],
    ["/c/acme/t/7/k", [...CHAIN, Page.KanbanPage]],
    ["/c/acme/e/env/t/7/card", [...CHAIN, Page.TaskPage]],
    ["/c/acme", [...CHAIN, Page.HomePage]],
    ["/c/acme/chat/3/messages", [...CHAIN, Page.ChatPage]],
    ["/c/acme/settings/members", CHAIN],
    ["/login", []],
    ["/admin/dashboard", []],
  ])("%s", (pathname, pages) => {
    expect(pagesToPreload(pathname, true)).toEqual(pages);
  });

  it("preloads nothing without a stored session", () => {
    expect(pagesToPreload("/c/acme/e/env/k", false)).toEqual([]);
  });
});
