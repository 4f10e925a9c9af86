import { afterEach, describe, expect, it, vi } from "vitest";
import {
  LAST_POSITION_KEY,
  clearLastChatId,
  forgetLastAccessUnder,
  getLastAccess,
  getLastChatId,
  getScroll,
  getSearch,
  setLastAccess,
  setLastChatId,
  setScroll,
  setSearch,
} from "../core/lastPosition";
import {
  environmentRoute,
  layoutNavKey,
  mainRouteOf,
  normalizeLayoutNavState,
  readLayoutNavState,
  writeLayoutNavState,
} from "./layoutNavState";

const U = "u";
const stored = () => JSON.parse(window.localStorage.getItem(LAST_POSITION_KEY) ?? "null") as unknown;
const storeRaw = (text: string) => window.localStorage.setItem(LAST_POSITION_KEY, text);

afterEach(() => vi.restoreAllMocks());

describe("lastPosition", () => {
  it.each([
    ["/c/u/e/v/t/9/k", null],
    ["/c/u/e/v/t/9/card?tab=notes", null],
    ["/c/u/e/v/k?task_id=3", null],
    ["/c/u/e/v/t/9/kanban", "/c/u/e/v/t/9/kanban"],
    ["/c/u/e/v/list?view=2", "/c/u/e/v/list?view=2"],
  ])("stores and answers %s as %s", (address, expected) => {
    setLastAccess(U, address);
    expect(getLastAccess(U)).toBe(expected);
    // Written straight into storage, a task address is not answered either.
    storeRaw(JSON.stringify({ data: { [`lastaccess:${U}`]: address } }));
    expect(getLastAccess(U)).toBe(expected);
  });

  it("stores no last address for an empty enterprise uuid", () => {
    setLastAccess("", "/c/u/e/v/k");
    expect(window.localStorage.getItem(LAST_POSITION_KEY)).toBeNull();
  });

  it.each([
    ["/e/v", "/c/u/e/v/k?x=1", null],
    ["/e/v", "/c/u/e/v", null],
    ["/e/v", "/c/u/e/vw/k", "/c/u/e/vw/k"],
    ["/f/7", "/c/u/f/7", null],
    ["/f/7", "/c/u/f/70", "/c/u/f/70"],
    ["/f/7", "/c/u/e/x/k?from=/f/7/", "/c/u/e/x/k?from=/f/7/"],
  ])("forgetLastAccessUnder %s with %s stored keeps %s", (piece, address, expected) => {
    setLastAccess(U, address);
    forgetLastAccessUnder(U, piece);
    expect(getLastAccess(U)).toBe(expected);
  });

  it.each([
    ["its own chat", "12", null],
    ["another chat", "13", "12"],
  ])("clearLastChatId for %s leaves %s", (_case, cleared, expected) => {
    setLastChatId(U, 12);
    setLastChatId("other", 12);
    clearLastChatId(U, cleared);
    expect(getLastChatId(U)).toBe(expected);
    expect(getLastChatId("other")).toBe("12");
  });

  it("keeps the members apart in one object", () => {
    setLastChatId(U, 5);
    setScroll("chatlist:1", 340);
    setSearch(`notes:${U}`, "q=plano");
    expect(stored()).toEqual({ lastChatId: { u: "5" }, scroll: { "chatlist:1": 340 }, data: { "search:notes:u": "q=plano" } });
    expect([getScroll("chatlist:1"), getScroll("none"), getSearch(`notes:${U}`), getSearch("none")]).toEqual([340, null, "q=plano", ""]);
  });

  it.each(["{broken", "[1,2]", '"text"', '{"lastChatId":[1],"scroll":"x","data":null}'])("reads %s as an empty store", (text) => {
    storeRaw(text);
    expect([getLastChatId(U), getScroll("a"), getLastAccess(U)]).toEqual([null, null, null]);
    setLastChatId(U, 3);
    expect(getLastChatId(U)).toBe("3");
  });

  it("loses a refused write without an error", () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    expect(() => setLastChatId(U, 3)).not.toThrow();
    expect(getLastChatId(U)).toBeNull();
  });
});

describe("layoutNavState", () => {
  const NOW = "2024-05-02T10:00:00.000Z";

  it.each([
    [null, { lastEnvironmentViewByEnvUuid: {}, openFoldersById: {}, updatedAt: NOW }],
    [[1], { lastEnvironmentViewByEnvUuid: {}, openFoldersById: {}, updatedAt: NOW }],
    [
      {
        version: 7,
        updatedAt: "then",
        lastMainRoute: "/c/u/notes",
        lastEnvironmentViewByEnvUuid: { a: "k", b: "list", c: "calendar", d: 1 },
        openFoldersById: { 1: true, 2: "yes", 3: false },
      },
      { updatedAt: "then", lastMainRoute: "/c/u/notes", lastEnvironmentViewByEnvUuid: { a: "k", b: "list" }, openFoldersById: { 1: true, 3: false } },
    ],
    [{ lastMainRoute: 5, updatedAt: 5, openFoldersById: [true] }, { lastEnvironmentViewByEnvUuid: {}, openFoldersById: {}, updatedAt: NOW }],
  ])("normalises %j", (value, expected) => {
    vi.useFakeTimers({ now: new Date(NOW), toFake: ["Date"] });
    try {
      expect(normalizeLayoutNavState(value)).toEqual({ version: 1, ...expected });
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    [1, 3, "layout_nav_v1_1_3"],
    [1, "", null],
    [null, 3, null],
    ["", undefined, null],
  ])("keys user %j and enterprise %j as %j", (user, enterprise, expected) => {
    expect(layoutNavKey(user, enterprise)).toBe(expected);
  });

  it("merges a write into the stored state and reads broken JSON as the empty state", () => {
    const key = layoutNavKey(1, 3);
    writeLayoutNavState(key, { lastMainRoute: "/c/u/e/a/list" });
    const written = writeLayoutNavState(key, { lastEnvironmentViewByEnvUuid: { a: "list" } });
    expect(written).toMatchObject({ version: 1, lastMainRoute: "/c/u/e/a/list", lastEnvironmentViewByEnvUuid: { a: "list" } });
    expect(readLayoutNavState(key)).toEqual(written);
    window.localStorage.setItem(key ?? "", "{broken");
    expect(readLayoutNavState(key)).toMatchObject({ lastEnvironmentViewByEnvUuid: {}, openFoldersById: {} });
    expect(writeLayoutNavState(null, { lastMainRoute: "/c/u" })).not.toHaveProperty("lastMainRoute");
  });

  it.each([
    ["/c/u", "/c/u"],
    ["/c/u/", "/c/u"],
    ["/c/u/notes?q=1#top", "/c/u/notes"],
    ["/c/u/inbox", "/c/u/inbox"],
    ["/c/u/f/7", "/c/u/f/7"],
    ["/c/u/e/v/k", "/c/u/e/v/k"],
    ["/c/u/e/v/list/", "/c/u/e/v/list"],
    ["/c/u/e/v/t/5/card", "/c/u/e/v/k"],
    ["/c/u/e/v/t/5/k?tab=2", "/c/u/e/v/k"],
    ["/c/u/e/v/calendar", null],
    ["/c/u/settings", null],
    ["/c/u/my-tasks/list", null],
    ["/", null],
  ])("mainRouteOf %s is %s", (address, expected) => {
    expect(mainRouteOf(address)).toBe(expected);
  });

  const state = (fields: object) => normalizeLayoutNavState(fields);
  it.each([
    ["the remembered view", state({ lastEnvironmentViewByEnvUuid: { v: "list" }, lastMainRoute: "/c/u/e/v/k" }), "/c/u/e/v/list"],
    ["a dropped view falls back to the last main address there", state({ lastEnvironmentViewByEnvUuid: { v: "calendar" }, lastMainRoute: "/c/u/e/v/list" }), "/c/u/e/v/list"],
    ["the last main address of another environment", state({ lastMainRoute: "/c/u/e/w/list" }), "/c/u/e/v/k"],
    ["nothing remembered", state({}), "/c/u/e/v/k"],
  ])("environmentRoute with %s", (_case, remembered, expected) => {
    expect(environmentRoute("u", "v", remembered)).toBe(expected);
  });

  it("gives no environment route without both uuids", () => {
    expect([environmentRoute("", "v", state({})), environmentRoute("u", null, state({}))]).toEqual([null, null]);
  });
});
