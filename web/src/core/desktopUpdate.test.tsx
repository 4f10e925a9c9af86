import { act, renderHook, waitFor } from "@testing-library/react";
import { http, HttpResponse } from "msw";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { FakeShell } from "../test/fakeShell";
import { LATEST_RELEASES_ANSWER } from "../test/latestReleases";
import { server } from "../test/server";

const LATEST_RELEASES = "https://api.oxel.test/api/releases/latest";
const OFFER = { version: "1.0.51", currentVersion: "1.0.50", notes: "Correções", pubDate: null };
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

// The installation id is looked up once per page load: each test loads the modules afresh.
async function load() {
  vi.resetModules();
  const [update, fake] = await Promise.all([import("./desktopUpdate"), import("../test/fakeShell")]);
  return { ...update, installFakeShell: fake.installFakeShell };
}

function serveReleases(answer: () => Response) {
  const seen: Request[] = [];
  server.use(
    http.get(LATEST_RELEASES, ({ request }) => {
      seen.push(request);
      return answer();
    }),
  );
  return seen;
}

const latest = (isCritical: boolean) => () =>
  HttpResponse.json({ "linux-x86_64": { version: "1.0.51", is_critical: isCritical }, "darwin-aarch64": { version: "1.0.49", is_critical: true } });

type Events = { event: string; data?: unknown }[];

// An updater that offers `offer`, then downloads with these progress events.
function updaterReplies(shell: FakeShell, offer: typeof OFFER | null, events: Events = []) {
  const store = new Map<string, unknown>();
  shell.answer("plugin:store|load", 1);
  shell.answer("plugin:store|get", ({ key }) => store.get(key as string) ?? null);
  shell.answer("plugin:store|set", ({ key, value }) => void store.set(key as string, value));
  shell.answer("plugin:store|save", null);
  shell.answer("plugin:log|log", null);
  shell.answer("plugin:updater|check", offer);
  shell.answer("plugin:updater|download", ({ onEvent }) => {
    for (const payload of events) shell.emit(onEvent as string, payload);
    return null;
  });
  shell.answer("plugin:updater|install", null);
  shell.answer("plugin:process|restart", () => new Promise(() => undefined));
  return store;
}

// The hook's hourly run, for the test to call instead of waiting an hour.
function captureHourlyRun(period: number): () => void {
  const realSetInterval = globalThis.setInterval;
  let hourly = () => {};
  vi.spyOn(globalThis, "setInterval").mockImplementation(((handler: () => void, delay?: number) => {
    if (delay !== period) return realSetInterval(handler, delay);
    hourly = handler;
    return 0;
  }) as typeof setInterval);
  return () => hourly();
}

function loggedLines(shell: FakeShell) {
  return shell.callsOf("plugin:log|log").map(({ level, message }) => `${String(level)} ${String(message)}`);
}

beforeEach(() => {
  vi.spyOn(console, "log").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

describe("useDesktopUpdate", () => {
  it("goes back to idle when there is no update", async () => {
    const { useDesktopUpdate, installFakeShell } = await load();
    const shell = installFakeShell();
    updaterReplies(shell, null);
    const { result } = renderHook(() => useDesktopUpdate());
    expect(result.current.status).toBe("checking");
    await waitFor(() => expect(loggedLines(shell)).toContain("3 [useDesktopUpdate] check() retornou null (sem update)"));
    expect(result.current).toMatchObject({ status: "idle", version: null, notes: null, progress: 0, error: null, isCritical: false });
    expect(shell.callsOf("plugin:updater|download")).toEqual([]);
  });

  it("downloads a non-critical update with progress, then waits for apply", async () => {
    const { useDesktopUpdate, installFakeShell } = await load();
    const shell = installFakeShell();
    serveReleases(latest(false));
    updaterReplies(shell, OFFER, [
      { event: "Started", data: { contentLength: 400 } },
      { event: "Progress", data: { chunkLength: 100 } },
      { event: "Progress", data: { chunkLength: 300 } },
      { event: "Finished" },
    ]);
    const { result } = renderHook(() => useDesktopUpdate());
    await waitFor(() => expect(result.current.status).toBe("ready"));
    expect(result.current).toMatchObject({ version: "1.0.51", notes: "Correções", progress: 1, isCritical: false, error: null });
    expect(shell.callsOf("plugin:updater|install")).toEqual([]);
    expect(loggedLines(shell)).toEqual([
      "3 [useDesktopUpdate] pegando installId",
      expect.stringMatching(/^3 \[useDesktopUpdate\] installId obtido: [0-9a-f]{8}\.\.\.$/),
      "3 [useDesktopUpdate] chamando check()",
      "3 [useDesktopUpdate] update disponivel: 1.0.51",
      "3 [useDesktopUpdate] is_critical: false",
      "3 [useDesktopUpdate] download started, size: 400",
      "3 [useDesktopUpdate] download concluido, status ready",
    ]);

    // The restart ends the page: apply never settles.
    act(() => void result.current.apply());
    await waitFor(() => expect(shell.callsOf("plugin:process|restart")).toHaveLength(1));
    expect(result.current.status).toBe("installing");
    expect(shell.calls.map((call) => call.command).filter((command) => command.startsWith("plugin:updater") || command.startsWith("plugin:process"))).toEqual([
      "plugin:updater|check",
      "plugin:updater|download",
      "plugin:updater|install",
      "plugin:process|restart",
    ]);
  });

  it("installs a critical update and restarts without being asked", async () => {
    const { useDesktopUpdate, installFakeShell } = await load();
    const shell = installFakeShell();
    serveReleases(latest(true));
    updaterReplies(shell, OFFER);
    const { result } = renderHook(() => useDesktopUpdate());
    await waitFor(() => expect(shell.callsOf("plugin:process|restart")).toHaveLength(1));
    expect(shell.callsOf("plugin:updater|install")).toHaveLength(1);
    expect(result.current).toMatchObject({ status: "installing", progress: 1, isCritical: true });
    expect(loggedLines(shell)).toContain("3 [useDesktopUpdate] critico, aplicando automaticamente");
  });

  it("reads the shared latest releases answer", async () => {
    const { isCriticalRelease } = await load();
    serveReleases(() => HttpResponse.json(LATEST_RELEASES_ANSWER));
    await expect(isCriticalRelease("1.0.51")).resolves.toBe(true);
    await expect(isCriticalRelease("1.0.50")).resolves.toBe(false);
  });

  it.each([
    ["an unlisted version", () => HttpResponse.json({ "linux-x86_64": { version: "1.0.52", is_critical: true } })],
    ["a failing answer", () => HttpResponse.json({ message: "down" }, { status: 503 })],
    ["an unreachable server", () => HttpResponse.error()],
  ])("counts %s as not critical", async (_case, answer) => {
    const { isCriticalRelease } = await load();
    const seen = serveReleases(answer);
    await expect(isCriticalRelease("1.0.51")).resolves.toBe(false);
    expect(seen).toHaveLength(1);
    expect(seen[0].headers.get("authorization")).toBeNull();
  });

  it("keeps the progress at 0 through a download of unknown length", async () => {
    const { useDesktopUpdate, installFakeShell } = await load();
    const shell = installFakeShell();
    serveReleases(latest(false));
    updaterReplies(shell, OFFER);
    let finish = () => {};
    shell.answer("plugin:updater|download", ({ onEvent }) => {
      shell.emit(onEvent as string, { event: "Started", data: { contentLength: null } });
      shell.emit(onEvent as string, { event: "Progress", data: { chunkLength: 512 } });
      return new Promise<null>((resolve) => (finish = () => resolve(null)));
    });
    const { result } = renderHook(() => useDesktopUpdate());
    await waitFor(() => expect(loggedLines(shell)).toContain("3 [useDesktopUpdate] download started, size: 0"));
    expect(result.current).toMatchObject({ status: "downloading", progress: 0 });
    act(() => finish());
    await waitFor(() => expect(result.current).toMatchObject({ status: "ready", progress: 1 }));
  });

  it("shows a failing check as an error and checks again an hour later", async () => {
    const { useDesktopUpdate, installFakeShell, UPDATE_CHECK_PERIOD_MS } = await load();
    const runHourly = captureHourlyRun(UPDATE_CHECK_PERIOD_MS);
    const shell = installFakeShell();
    updaterReplies(shell, null);
    shell.answer("plugin:updater|check", () => {
      throw "the update server answered HTTP 502";
    });
    const { result } = renderHook(() => useDesktopUpdate());
    await waitFor(() => expect(result.current).toMatchObject({ status: "error", error: "the update server answered HTTP 502" }));
    expect(loggedLines(shell)).toContain("5 [useDesktopUpdate] erro no checkAndDownload: the update server answered HTTP 502");

    shell.answer("plugin:updater|check", null);
    act(runHourly);
    await waitFor(() => expect(result.current).toMatchObject({ status: "idle", error: null }));
    expect(shell.callsOf("plugin:updater|check")).toHaveLength(2);
  });

  it("does not check again while an update waits to be applied", async () => {
    const { useDesktopUpdate, installFakeShell, UPDATE_CHECK_PERIOD_MS } = await load();
    const runHourly = captureHourlyRun(UPDATE_CHECK_PERIOD_MS);
    const shell = installFakeShell();
    serveReleases(latest(false));
    updaterReplies(shell, OFFER);
    const { result } = renderHook(() => useDesktopUpdate());
    await waitFor(() => expect(result.current.status).toBe("ready"));
    act(runHourly);
    expect(loggedLines(shell)).toContain("3 [useDesktopUpdate] status atual e ready, abortando");
    expect(shell.callsOf("plugin:updater|check")).toHaveLength(1);
  });

  it("stays idle in a browser and asks nothing", async () => {
    const { useDesktopUpdate } = await load();
    const seen = serveReleases(latest(true));
    const { result } = renderHook(() => useDesktopUpdate());
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(result.current.status).toBe("idle");
    await act(() => result.current.apply());
    expect(seen).toEqual([]);
  });
});

describe("installation id", () => {
  it("is made, saved and sent on the first start, and reused later", async () => {
    const first = await load();
    const shell = first.installFakeShell();
    const store = updaterReplies(shell, null);
    const a = renderHook(() => first.useDesktopUpdate());
    const b = renderHook(() => first.useDesktopUpdate());
    await waitFor(() => expect(shell.callsOf("plugin:updater|check")).toHaveLength(2));
    const id = store.get("install_id");
    expect(id).toMatch(UUID);
    expect(shell.callsOf("plugin:store|load")).toEqual([{ path: "oxel-app.json", options: { autoSave: true } }]);
    expect(shell.callsOf("plugin:store|save")).toHaveLength(1);
    expect(shell.callsOf("plugin:updater|check")).toEqual([{ headers: { "X-Oxel-Install-Id": id } }, { headers: { "X-Oxel-Install-Id": id } }]);
    a.unmount();
    b.unmount();

    const later = await load();
    const again = later.installFakeShell();
    updaterReplies(again, null).set("install_id", id);
    renderHook(() => later.useDesktopUpdate());
    await waitFor(() => expect(again.callsOf("plugin:updater|check")).toEqual([{ headers: { "X-Oxel-Install-Id": id } }]));
    expect(again.callsOf("plugin:store|set")).toEqual([]);
  });

  it("uses an id of this page load when the store fails", async () => {
    const { getInstallId, installFakeShell } = await load();
    installFakeShell({ "plugin:store|load": () => Promise.reject("the store file oxel-app.json does not hold a JSON object") });
    const id = await getInstallId();
    expect(id).toMatch(UUID);
    await expect(getInstallId()).resolves.toBe(id);
    expect(console.error).toHaveBeenCalledWith("[installId] plugin-store falhou, usando id em memoria", expect.anything());
  });
});
