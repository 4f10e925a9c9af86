import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { hasStoredSession } from "../core/session/storedSession";
import { FIRST_DRAWING_WAIT_MS, readyForFirstDrawing } from "./firstDrawing";
import { preloadRoute } from "./routePreloads";

vi.mock("../core/i18n/translations", () => ({ translationsReady: Promise.resolve() }));
vi.mock("../core/session/storedSession", () => ({ hasStoredSession: vi.fn() }));
vi.mock("./AuthGuard", () => ({ signInAddressFor: () => "/login" }));
vi.mock("./routePreloads", () => ({ preloadRoute: vi.fn() }));

beforeEach(() => {
  vi.useFakeTimers();
  vi.mocked(preloadRoute).mockResolvedValue();
});
afterEach(() => {
  vi.useRealTimers();
  window.history.replaceState(null, "", "/");
});

async function settledAfter(ms: number, promise: Promise<void>): Promise<boolean> {
  let settled = false;
  void promise.then(() => (settled = true));
  await vi.advanceTimersByTimeAsync(ms);
  return settled;
}

describe("the first drawing", () => {
  it.each([
    ["a visitor's start page", "/", false, "/login"],
    ["a signed-in start page", "/", true, "/"],
    ["a visitor's other address", "/sign-up", false, "/sign-up"],
  ])("starts %s at the address it shows", async (_, address, signedIn, shown) => {
    vi.mocked(hasStoredSession).mockReturnValue(signedIn);
    window.history.replaceState(null, "", address);
    expect(await settledAfter(0, readyForFirstDrawing())).toBe(true);
    expect(window.location.pathname).toBe(shown);
    expect(preloadRoute).toHaveBeenCalledWith(shown);
  });

  it("waits no longer than its limit for pages that do not come", async () => {
    vi.mocked(hasStoredSession).mockReturnValue(true);
    vi.mocked(preloadRoute).mockReturnValue(new Promise(() => undefined));
    const ready = readyForFirstDrawing();
    expect(await settledAfter(FIRST_DRAWING_WAIT_MS - 1, ready)).toBe(false);
    expect(await settledAfter(1, ready)).toBe(true);
  });
});
