import { describe, expect, it } from "vitest";
import type { Chat } from "../../chat/chat";
import { setLastAccess, setLastChatId, setSearch } from "../../core/lastPosition";
import { worksOffline } from "./offlinePages";
import { panelSectionOf, railSectionOf, sectionAddress, type SectionContext } from "./sections";
import { readSidebarWidth, SIDEBAR_WIDTH_KEY } from "./sidebarWidth";

const U = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";

describe("the section of an address", () => {
  it.each([
    ["/c/u", "home", "home"],
    ["/c/u/e/v/k", "home", "home"],
    ["/c/u/chat/12/messages", "chat", "chat"],
    ["/c/u/notes?note=1", "notes", "notes"],
    ["/c/u/my-tasks/calendar", "calendar", "calendar"],
    ["/c/u/my-tasks/list", "tasks", "tasks"],
    ["/c/u/my-tasks/recurring", "tasks", "tasks"],
    ["/c/u/my-tasks", "tasks", "home"],
    ["/c/u/e/v/t/3/card", "home", "home"],
  ])("%s is %s in the rail and %s in the panel", (path, rail, panel) => {
    expect([railSectionOf(path), panelSectionOf(path)]).toEqual([rail, panel]);
  });
});

describe("where a section leads", () => {
  const chats = [
    { id: 13, last_message: { sent_at: "2024-05-01 18:00:00" } },
    { id: 12, last_message: { sent_at: "2024-05-02 09:15:00" } },
    { id: 14 },
  ] as Chat[];
  const context = (fields: Partial<SectionContext> = {}): SectionContext => ({ enterpriseUuid: U, address: `/c/${U}`, currentChatId: null, chats, ...fields });

  it.each([
    ["the current chat first", () => setLastChatId(U, 20), { currentChatId: 7 }, `/c/${U}/chat/7/messages`],
    ["else the remembered chat", () => setLastChatId(U, 20), {}, `/c/${U}/chat/20/messages`],
    ["else the chat with the latest message", () => undefined, {}, `/c/${U}/chat/12/messages`],
    ["else the chat page", () => undefined, { chats: [] }, `/c/${U}/chat`],
  ])("chat opens %s", (_case, remember, fields, expected) => {
    remember();
    expect(sectionAddress("chat", context(fields))).toBe(expected);
  });

  it("leads home to the remembered address unless the page is there, and notes with their remembered query", () => {
    expect(sectionAddress("home", context())).toBe(`/c/${U}`);
    setLastAccess(U, `/c/${U}/e/v/list?view=2`);
    expect(sectionAddress("home", context())).toBe(`/c/${U}/e/v/list?view=2`);
    expect(sectionAddress("home", context({ address: `/c/${U}/e/v/list?view=2` }))).toBe(`/c/${U}`);
    setSearch(`notes:${U}`, "?note=5");
    expect([sectionAddress("notes", context()), sectionAddress("tasks", context()), sectionAddress("calendar", context())]).toEqual([
      `/c/${U}/notes?note=5`,
      `/c/${U}/my-tasks/list`,
      `/c/${U}/my-tasks/calendar`,
    ]);
  });
});

describe("the offline gate's addresses", () => {
  it.each([
    ["/c/u/e/v/k", true],
    ["/c/u/e/v/list/4", true],
    ["/c/u/e/v/calendar/", true],
    ["/c/u/e/v/graphics/2", true],
    ["/c/u/e/v/galery", true],
    ["/c/u/e/v/timeline", true],
    ["/c/u/e/v/whatsapp/55", true],
    ["/c/u/e/v/t/9/k", true],
    ["/c/u/t/9/card", true],
    ["/c/u/e/v/list/4/extra", false],
    ["/c/u/e/v/settings", false],
    ["/c/u/notes", false],
    ["/c/u", false],
  ])("%s works offline: %s", (path, works) => {
    expect(worksOffline(path)).toBe(works);
  });
});

describe("the stored sidebar width", () => {
  it.each([
    [null, 272],
    ["500", 272],
    ["169", 272],
    ["abc", 272],
    ["170", 170],
    ["322", 322],
    ["300", 300],
  ])("%s reads as %i", (stored, width) => {
    if (stored !== null) window.localStorage.setItem(SIDEBAR_WIDTH_KEY, stored);
    expect(readSidebarWidth()).toBe(width);
  });
});
