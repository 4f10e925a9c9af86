import { beforeEach, describe, expect, it } from "vitest";
import { readLocal, writeLocal } from "../kit/storage";
import { clearRememberedTabs, readRememberedTab, REMEMBERED_TAB_MAX_AGE_MS, REMEMBERED_TABS_KEY, REMEMBERED_TABS_LIMIT, rememberTab } from "./rememberedTabs";

const stored = () => JSON.parse(readLocal(REMEMBERED_TABS_KEY) ?? "{}") as Record<string, { tab: string; at: number }>;

beforeEach(() => clearRememberedTabs());

describe("the remembered tab of each card", () => {
  it("keeps the 50 newest choices by time of choice, not by order of writing", () => {
    // The first card written has the newest time; the second the oldest.
    rememberTab("first", "notes", 10_000);
    rememberTab("oldest", "notes", 1);
    for (let n = 0; n < REMEMBERED_TABS_LIMIT - 1; n += 1) rememberTab(`card-${n}`, "subtasks", 100 + n);
    const kept = stored();
    expect(Object.keys(kept)).toHaveLength(REMEMBERED_TABS_LIMIT);
    expect(kept.first).toEqual({ tab: "notes", at: 10_000 });
    expect(kept.oldest).toBeUndefined();
  });

  it("ignores a choice older than 30 days", () => {
    rememberTab("card", "notes", 0);
    expect(readRememberedTab("card", REMEMBERED_TAB_MAX_AGE_MS)).toBe("notes");
    expect(readRememberedTab("card", REMEMBERED_TAB_MAX_AGE_MS + 1)).toBeUndefined();
  });

  it.each([
    ["an empty uuid", "", "notes"],
    ["an empty tab", "card", ""],
    ["a temporary uuid", "temp-123-abc", "notes"],
  ])("writes nothing for %s", (_case, uuid, tab) => {
    rememberTab(uuid, tab);
    expect(readLocal(REMEMBERED_TABS_KEY)).toBeNull();
  });

  it.each([
    ["text that is no JSON", "{not json"],
    ["a list", JSON.stringify([{ tab: "notes", at: 1 }])],
    ["a number", "5"],
  ])("reads %s as empty", (_case, value) => {
    writeLocal(REMEMBERED_TABS_KEY, value);
    expect(readRememberedTab("0")).toBeUndefined();
    rememberTab("card", "notes", 5);
    expect(stored()).toEqual({ card: { tab: "notes", at: 5 } });
  });

  it("drops stored entries that are not a tab and a time", () => {
    writeLocal(REMEMBERED_TABS_KEY, JSON.stringify({ good: { tab: "notes", at: Date.now() }, bad: { tab: 3 }, worse: "notes" }));
    expect(readRememberedTab("good")).toBe("notes");
    expect(readRememberedTab("bad")).toBeUndefined();
    expect(readRememberedTab("worse")).toBeUndefined();
  });

  it("forgets everything on clear", () => {
    rememberTab("card", "notes");
    clearRememberedTabs();
    expect(readLocal(REMEMBERED_TABS_KEY)).toBeNull();
    expect(readRememberedTab("card")).toBeUndefined();
  });
});
