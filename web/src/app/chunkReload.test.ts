import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installChunkReload, isModuleLoadError, LAST_CHUNK_RELOAD_KEY, reloadAfterChunkError } from "./chunkReload";
import { reloadPage } from "./reloadPage";

vi.mock("./reloadPage", () => ({ reloadPage: vi.fn() }));

const online = (value: boolean) => vi.spyOn(navigator, "onLine", "get").mockReturnValue(value);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(1_700_000_000_000);
  vi.mocked(reloadPage).mockClear();
});

afterEach(() => {
  vi.useRealTimers();
});

describe("module load errors", () => {
  it.each([
    ["Chromium", new TypeError("Failed to fetch dynamically imported module: http://127.0.0.1/assets/pages-1a2b.js")],
    ["WebKit", new TypeError("Importing a module script failed.")],
    ["Firefox", new TypeError("error loading dynamically imported module: http://127.0.0.1/assets/pages-1a2b.js")],
    ["a bundler's chunk error", Object.assign(new Error("Loading chunk 7 failed."), { name: "ChunkLoadError" })],
    ["the preload of a style sheet", new Error("Unable to preload CSS for /assets/pages-1a2b.css")],
  ])("recognises %s", (_loader, error) => {
    expect(isModuleLoadError(error)).toBe(true);
  });

  it.each([
    ["a render error", new TypeError("Cannot read properties of undefined (reading 'id')")],
    ["a thrown text", "Failed to fetch dynamically imported module"],
    ["nothing", null],
  ])("passes over %s", (_case, error) => {
    expect(isModuleLoadError(error)).toBe(false);
  });
});

describe("the guarded reload", () => {
  it("reloads once per 10 s and remembers when", () => {
    online(true);
    reloadAfterChunkError();
    reloadAfterChunkError();
    expect(reloadPage).toHaveBeenCalledTimes(1);
    expect(window.sessionStorage.getItem(LAST_CHUNK_RELOAD_KEY)).toBe("1700000000000");

    vi.setSystemTime(1_700_000_009_999);
    reloadAfterChunkError();
    expect(reloadPage).toHaveBeenCalledTimes(1);
    vi.setSystemTime(1_700_000_010_000);
    reloadAfterChunkError();
    expect(reloadPage).toHaveBeenCalledTimes(2);
  });

  it("never reloads while offline", () => {
    online(false);
    reloadAfterChunkError();
    expect(reloadPage).not.toHaveBeenCalled();
    expect(window.sessionStorage.getItem(LAST_CHUNK_RELOAD_KEY)).toBeNull();
  });

  it("still reloads when the tab's storage refuses", () => {
    online(true);
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new DOMException("refused", "SecurityError");
    });
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("refused", "SecurityError");
    });
    reloadAfterChunkError();
    expect(reloadPage).toHaveBeenCalledTimes(1);
  });

  it("answers the loader's report of a failed preload until stopped, leaving the error to the page", () => {
    online(true);
    const stop = installChunkReload();
    const report = new Event("vite:preloadError", { cancelable: true });
    window.dispatchEvent(report);
    expect(reloadPage).toHaveBeenCalledTimes(1);
    expect(report.defaultPrevented).toBe(false);

    stop();
    vi.setSystemTime(1_700_000_060_000);
    window.dispatchEvent(new Event("vite:preloadError", { cancelable: true }));
    expect(reloadPage).toHaveBeenCalledTimes(1);
  });
});
