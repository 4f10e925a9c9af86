import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { FIRST_DRAWING_WAIT_MS, readyForFirstDrawing } from "./firstDrawing";
import { preloadRoute } from "./routePreloads";

vi.mock("../core/i18n/translations", () => ({ translationsReady: Promise.resolve() }));
vi.mock("./routePreloads", () => ({ preloadRoute: vi.fn() }));

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

async function settledAfter(ms: number, promise: Promise<void>): Promise<boolean> {
  let settled = false;
  void promise.then(() => (settled = true));
  await vi.advanceTimersByTimeAsync(ms);
  return settled;
}

it("is ready as soon as the address's pages are there", async () => {
  vi.mocked(preloadRoute).mockResolvedValue();
  expect(await settledAfter(0, readyForFirstDrawing("/login"))).toBe(true);
  expect(preloadRoute).toHaveBeenCalledWith("/login");
});

it("waits no longer than its limit for pages that do not come", async () => {
  vi.mocked(preloadRoute).mockReturnValue(new Promise(() => undefined));
  const ready = readyForFirstDrawing("/c/acme");
  expect(await settledAfter(FIRST_DRAWING_WAIT_MS - 1, ready)).toBe(false);
  expect(await settledAfter(1, ready)).toBe(true);
});
