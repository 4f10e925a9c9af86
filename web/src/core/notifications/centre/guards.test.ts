import { describe, expect, it } from "vitest";
import { alertKey, recentKeySet, timedDedupe } from "./guards";

describe("recentKeySet", () => {
  it("remembers 50 keys as texts, forgets the oldest for a 51st and never sees an empty key", () => {
    const keys = recentKeySet();
    expect(keys.seen(42)).toBe(false);
    expect(keys.seen("42")).toBe(true);
    for (let key = 1; key <= 50; key++) keys.seen(`k${key}`);
    expect(keys.seen(42)).toBe(false);
    expect(keys.seen("k50")).toBe(true);
    expect([keys.seen(""), keys.seen(""), keys.seen(null), keys.seen(undefined)]).toEqual([false, false, false, false]);
  });
});

describe("timedDedupe", () => {
  it("sees a key inside 15 s without refreshing it, stores it again after, and trims expired keys above 100", () => {
    let now = 0;
    const guard = timedDedupe({ now: () => now });
    expect(guard.seen("route:/a")).toBe(false);
    now = 14_999;
    expect(guard.seen("route:/a")).toBe(true);
    now = 15_000;
    expect(guard.seen("route:/a")).toBe(false);

    for (let key = 0; key < 99; key++) guard.seen(`msg:${key}`);
    now = 20_000;
    guard.seen("msg:fresh");
    expect(guard.size).toBe(101);
    now = 30_000;
    // Above 100 keys after a store, every key stored 15 s ago or more goes.
    guard.seen("msg:new");
    expect(guard.size).toBe(2);
    expect(guard.seen("msg:fresh")).toBe(true);
  });

  it.each([
    ["/c/x/chat/1/messages", 9, "route:/c/x/chat/1/messages"],
    [null, 9, "msg:9"],
    ["", "", ""],
  ])("keys route %j and message %j as %j", (route, message, key) => {
    expect(alertKey(route, message)).toBe(key);
  });
});
