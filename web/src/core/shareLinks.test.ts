import { expect, it } from "vitest";
import { shareLink, shareRoutes } from "./shareLinks";

it("opens a route through the public open page, URL-encoded", () => {
  expect(shareLink("/c/e1/notes?note=5&status=draft")).toBe(`${window.location.origin}/open?to=%2Fc%2Fe1%2Fnotes%3Fnote%3D5%26status%3Ddraft`);
});

it.each([
  [shareRoutes.environmentBoard("ent", "env"), "/c/ent/e/env/k"],
  [shareRoutes.folder("ent", 12), "/c/ent/f/12"],
  [shareRoutes.chat("ent", 7), "/c/ent/chat/7/messages"],
  [shareRoutes.note("ent", 3), "/c/ent/notes?note=3"],
  [shareRoutes.note("ent", 3, "archived"), "/c/ent/notes?note=3&status=archived"],
  [shareRoutes.member("ent", 9), "/c/ent/member/9"],
  [shareRoutes.currentPage({ pathname: "/c/ent/inbox", search: "?tab=2" }), "/c/ent/inbox?tab=2"],
  [shareRoutes.currentView({ pathname: "/c/x/e/y/list", search: "?listkanban_status=pending" }), "/c/x/e/y/list?listkanban_status=pending"],
  [shareRoutes.currentView({ pathname: "/c/x/e/y/calendar", search: "?m=3" }), "/c/x/e/y/calendar?m=3"],
  [shareRoutes.currentView({ pathname: "/c/x/e/y/graphics", search: "?a=1" }), "/c/x/e/y/k"],
  [shareRoutes.currentView({ pathname: "/c/x/e/y/k", search: "?task=1" }), "/c/x/e/y/k"],
])("%s is %s", (route, expected) => expect(route).toBe(expected));
