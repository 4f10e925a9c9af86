import { renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

type Listener = (event: { isUpdate?: boolean; isExternal?: boolean }) => void;

const workbox = vi.hoisted(() => ({
  made: [] as { url: string; options: unknown }[],
  listeners: new Map<string, Listener[]>(),
  registered: [] as unknown[],
  register: null as null | (() => Promise<unknown>),
  updates: 0,
  skips: 0,
}));

vi.mock("workbox-window", () => ({
  Workbox: class {
    constructor(url: string, options: unknown) {
      workbox.made.push({ url, options });
    }
    addEventListener(type: string, listener: Listener) {
      workbox.listeners.set(type, [...(workbox.listeners.get(type) ?? []), listener]);
    }
    register(options: unknown) {
      workbox.registered.push(options);
      return workbox.register ? workbox.register() : Promise.resolve({ scope: "/" });
    }
    update() {
      workbox.updates++;
      return Promise.resolve();
    }
    messageSkipWaiting() {
      workbox.skips++;
    }
  },
}));

const emit = (type: string, event: { isUpdate?: boolean; isExternal?: boolean } = {}) => workbox.listeners.get(type)?.forEach((listener) => listener(event));

let reload: ReturnType<typeof vi.fn>;

beforeEach(() => {
  vi.resetModules();
  Object.assign(workbox, { made: [], listeners: new Map(), registered: [], register: null, updates: 0, skips: 0 });
  reload = vi.fn();
  vi.stubGlobal("location", { ...window.location, protocol: "http:", reload });
  Object.defineProperty(navigator, "serviceWorker", { value: { getRegistration: vi.fn() }, configurable: true });
});

afterEach(() => {
  vi.unstubAllGlobals();
  Reflect.deleteProperty(navigator, "serviceWorker");
});

async function mountServiceWorker() {
  const { useServiceWorker } = await import("./serviceWorker");
  const view = renderHook(() => useServiceWorker());
  await vi.waitFor(() => expect(workbox.registered).toHaveLength(1), { timeout: 8_000 });
  return view;
}

describe("useServiceWorker", () => {
  it("registers /sw.js at once with scope / once for the page, and looks for a new version every hour", async () => {
    const every = vi.spyOn(window, "setInterval");
    const { useServiceWorker } = await import("./serviceWorker");
    renderHook(() => useServiceWorker()).rerender();
    renderHook(() => useServiceWorker());
    await vi.waitFor(() => expect(every).toHaveBeenCalledWith(expect.any(Function), 3_600_000), { timeout: 8_000 });
    expect(workbox.made).toEqual([{ url: "/sw.js", options: { scope: "/", type: "classic" } }]);
    expect(workbox.registered).toEqual([{ immediate: true }]);
    const check = every.mock.calls.find(([, delay]) => delay === 3_600_000)?.[0] as () => void;
    check();
    check();
    expect(workbox.updates).toBe(2);
  });

  it("tells a waiting or external worker to skip waiting and reloads once when an update takes control", async () => {
    await mountServiceWorker();
    emit("installed", { isExternal: false });
    expect(workbox.skips).toBe(0);
    emit("waiting");
    emit("installed", { isExternal: true });
    expect(workbox.skips).toBe(2);
    emit("controlling", { isUpdate: false });
    expect(reload).not.toHaveBeenCalled();
    emit("controlling", { isUpdate: true });
    emit("controlling", { isUpdate: true });
    expect(reload).toHaveBeenCalledOnce();
  });

  it("sets no hourly check when the registration fails, and shows nothing", async () => {
    const every = vi.spyOn(window, "setInterval");
    workbox.register = () => Promise.reject(new Error("refused"));
    await mountServiceWorker();
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(every).not.toHaveBeenCalledWith(expect.any(Function), 3_600_000);
  });

  it.each([
    ["without navigator.serviceWorker", () => Reflect.deleteProperty(navigator, "serviceWorker")],
    ["on the shell's asset scheme", () => vi.stubGlobal("location", { ...window.location, protocol: "oxapp:", reload })],
  ])("does nothing %s", async (_case, arrange) => {
    arrange();
    const { useServiceWorker, checkForServiceWorkerUpdate } = await import("./serviceWorker");
    renderHook(() => useServiceWorker());
    checkForServiceWorkerUpdate();
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(workbox.made).toEqual([]);
  });
});

describe("checkForServiceWorkerUpdate", () => {
  it("asks the current registration for a new version and ignores a failure", async () => {
    const update = vi.fn().mockRejectedValue(new Error("offline"));
    const getRegistration = vi.fn().mockResolvedValueOnce({ update }).mockResolvedValueOnce(undefined);
    Object.defineProperty(navigator, "serviceWorker", { value: { getRegistration }, configurable: true });
    const { checkForServiceWorkerUpdate } = await import("./serviceWorker");
    checkForServiceWorkerUpdate();
    checkForServiceWorkerUpdate();
    await vi.waitFor(() => expect(update).toHaveBeenCalledOnce(), { timeout: 8_000 });
    expect(getRegistration).toHaveBeenCalledTimes(2);
  });
});
