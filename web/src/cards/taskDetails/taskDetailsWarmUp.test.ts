import { describe, expect, it, vi } from "vitest";
import { warmUpAllowed, whenIdle } from "./taskDetailsWarmUp";

describe("loading the task details ahead", () => {
  it.each([
    ["online without connection details (the web view)", { onLine: true }, true],
    ["online on 4g", { onLine: true, connection: { effectiveType: "4g" } }, true],
    ["offline", { onLine: false }, false],
    ["in data-saver mode", { onLine: true, connection: { saveData: true } }, false],
    ["on 2g", { onLine: true, connection: { effectiveType: "2g" } }, false],
    ["on slow-2g", { onLine: true, connection: { effectiveType: "slow-2g" } }, false],
  ])("is allowed %s: %s", (_case, browser, allowed) => {
    expect(warmUpAllowed(browser)).toBe(allowed);
  });

  it("waits for an idle moment with a 10 s limit, else 3 s", () => {
    const run = vi.fn();
    const requestIdleCallback = vi.fn(() => 4);
    const cancelIdleCallback = vi.fn();
    whenIdle(run, { requestIdleCallback, cancelIdleCallback, setTimeout: vi.fn(), clearTimeout: vi.fn() } as never)();
    expect(requestIdleCallback).toHaveBeenCalledWith(run, { timeout: 10_000 });
    expect(cancelIdleCallback).toHaveBeenCalledWith(4);

    const setTimeout = vi.fn(() => 5);
    whenIdle(run, { setTimeout, clearTimeout: vi.fn() } as never);
    expect(setTimeout).toHaveBeenCalledWith(run, 3_000);
  });
});
