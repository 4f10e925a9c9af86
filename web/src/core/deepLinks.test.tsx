import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { FakeShell } from "../test/fakeShell";
import { routeFromDeepLink } from "./deepLinks";

// deepLinks keeps the start-up link per page load: each test loads the modules afresh.
async function load() {
  vi.resetModules();
  const [deepLinks, listener, router, fake] = await Promise.all([
    import("./deepLinks"),
    import("./DeepLinkListener"),
    import("react-router"),
    import("../test/fakeShell"),
  ]);
  return { ...deepLinks, ...listener, ...router, installFakeShell: fake.installFakeShell };
}

describe("routeFromDeepLink", () => {
  it.each([
    ["oxel://app/c/5f1c/e/7b2a/k", "/c/5f1c/e/7b2a/k"],
    ["oxel://app/auth/callback?code=X&state=Y", "/auth/callback?code=X&state=Y"],
    ["oxel://app/c/1/chat/2/messages#latest", "/c/1/chat/2/messages"],
    ["oxel://elsewhere/c/1", "/c/1"],
    ["oxel://app", null],
    ["oxel://app//other/place", null],
    ["oxel:c/1", null],
    ["/c/1", null],
    ["", null],
    [undefined, null],
  ])("%s opens %j", (link, expected) => {
    expect(routeFromDeepLink(link)).toBe(expected);
  });
});

describe("getStartupDeepLink", () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  function reportAfter(shell: FakeShell, misses: number, link = "oxel://app/c/1") {
    let calls = 0;
    shell.answer("plugin:deep-link|get_current", () => (++calls > misses ? [link, "oxel://app/c/2"] : null));
  }

  it("tries again every 100 ms and hands the route to everyone who asked meanwhile, once", async () => {
    const { getStartupDeepLink, installFakeShell } = await load();
    const shell = installFakeShell();
    reportAfter(shell, 2);
    const first = getStartupDeepLink();
    const second = getStartupDeepLink();
    await vi.advanceTimersByTimeAsync(200);
    await expect(first).resolves.toBe("/c/1");
    await expect(second).resolves.toBe("/c/1");
    expect(shell.callsOf("plugin:deep-link|get_current")).toHaveLength(3);
    await expect(getStartupDeepLink()).resolves.toBeNull();
    expect(shell.callsOf("plugin:deep-link|get_current")).toHaveLength(3);
  });

  it("gives up after five tries and does not look again", async () => {
    const { getStartupDeepLink, installFakeShell } = await load();
    const shell = installFakeShell();
    reportAfter(shell, 5);
    const lookup = getStartupDeepLink();
    await vi.advanceTimersByTimeAsync(1000);
    await expect(lookup).resolves.toBeNull();
    await expect(getStartupDeepLink()).resolves.toBeNull();
    expect(shell.callsOf("plugin:deep-link|get_current")).toHaveLength(5);
  });

  it("gives nothing for an unsafe link, a failing plug-in or outside the shell", async () => {
    let modules = await load();
    reportAfter(modules.installFakeShell(), 0, "oxel://app//evil.test");
    const unsafe = modules.getStartupDeepLink();
    await vi.advanceTimersByTimeAsync(1000);
    await expect(unsafe).resolves.toBeNull();

    modules = await load();
    modules.installFakeShell({ "plugin:deep-link|get_current": () => Promise.reject(new Error("not built")) });
    await expect(modules.getStartupDeepLink()).resolves.toBeNull();

    modules = await load();
    await expect(modules.getStartupDeepLink()).resolves.toBeNull();
  });
});

describe("DeepLinkListener", () => {
  async function renderListener(startupLinks: string[] | null) {
    const modules = await load();
    const shell = modules.installFakeShell({
      "plugin:deep-link|get_current": startupLinks,
      "plugin:window|show": null,
      "plugin:window|set_focus": null,
    });
    const { MemoryRouter, useLocation, DeepLinkListener } = modules;
    function Location() {
      const location = useLocation();
      return <output data-testid="location">{location.pathname + location.search}</output>;
    }
    const view = render(
      <MemoryRouter initialEntries={["/home"]}>
        <DeepLinkListener />
        <Location />
      </MemoryRouter>,
    );
    return { shell, view, location: () => screen.getByTestId("location").textContent };
  }

  const windowCalls = (shell: FakeShell) =>
    shell.calls.map((call) => call.command).filter((command) => command.startsWith("plugin:window|"));

  it("opens the start-up link and brings the window forward", async () => {
    const { shell, location } = await renderListener(["oxel://app/auth/callback?code=X&state=Y"]);
    await vi.waitFor(() => expect(location()).toBe("/auth/callback?code=X&state=Y"));
    expect(windowCalls(shell)).toEqual(["plugin:window|show", "plugin:window|set_focus"]);
  });

  it("opens the first of the links handed over while running", async () => {
    const { shell, location } = await renderListener(null);
    act(() => shell.emit("deep-link://new-url", ["oxel://app/c/1/chat/2/messages", "oxel://app/c/3"]));
    expect(location()).toBe("/c/1/chat/2/messages");
    expect(windowCalls(shell)).toEqual(["plugin:window|show", "plugin:window|set_focus"]);
  });

  it("ignores unsafe links and still navigates when the window requests fail", async () => {
    const { shell, location } = await renderListener([]);
    act(() => shell.emit("deep-link://new-url", ["oxel://app//evil.test"]));
    expect(location()).toBe("/home");
    expect(windowCalls(shell)).toEqual([]);
    shell.answer("plugin:window|show", () => Promise.reject(new Error("no window")));
    act(() => shell.emit("deep-link://new-url", ["oxel://app/c/4"]));
    expect(location()).toBe("/c/4");
  });

  it("stops listening when unmounted", async () => {
    const { shell, view } = await renderListener([]);
    expect(shell.listenerCount("deep-link://new-url")).toBe(1);
    view.unmount();
    expect(shell.listenerCount("deep-link://new-url")).toBe(0);
  });
});
