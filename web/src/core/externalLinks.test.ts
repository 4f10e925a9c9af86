import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell } from "../test/fakeShell";
import { openExternal, openPendingWindow, overrideWindowOpen } from "./externalLinks";
import { setNavigator } from "./navigation";
import { toast } from "../kit/toast";

const ZOOM = "https://zoom.us/j/123456789?pwd=s3cr%26t";
const ZOOM_CLIENT = "zoommtg://zoom.us/join?confno=123456789&pwd=s3cr%26t";

const navigator = vi.fn();
const browserOpen = window.open;

beforeEach(() => {
  navigator.mockReset();
  setNavigator(navigator);
});

afterEach(() => {
  setNavigator(null);
  window.open = browserOpen;
});

describe("openExternal inside the shell", () => {
  it("opens a service's link in its application when the shell launches one", async () => {
    const shell = installFakeShell({ open_native_url: true });
    await openExternal(ZOOM);
    expect(shell.calls).toEqual([{ command: "open_native_url", args: { url: ZOOM_CLIENT } }]);
  });

  it.each([
    ["answers false", false],
    ["fails", () => Promise.reject(new Error("no handler"))],
  ])("hands the unchanged text to the system opener when the native attempt %s", async (_, reply) => {
    const shell = installFakeShell({ open_native_url: reply, "plugin:shell|open": null });
    await openExternal(ZOOM);
    expect(shell.calls.map((call) => call.command)).toEqual(["open_native_url", "plugin:shell|open"]);
    expect(shell.callsOf("plugin:shell|open")).toEqual([{ path: ZOOM }]);
  });

  it("sends a link without a native form straight to the system opener", async () => {
    const shell = installFakeShell({ "plugin:shell|open": null });
    await openExternal("https://github.com/settings/profile");
    expect(shell.calls).toEqual([{ command: "plugin:shell|open", args: { path: "https://github.com/settings/profile" } }]);
  });

  it("logs and shows a toast when the system opener fails, and still resolves", async () => {
    installFakeShell({ "plugin:shell|open": () => Promise.reject(new Error("no application")) });
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    const shown = vi.spyOn(toast, "error");
    await expect(openExternal("https://elsewhere.test/a b")).resolves.toBeUndefined();
    expect(logged).toHaveBeenCalledWith("[openExternal] falhou ao abrir:", "https://elsewhere.test/a b", expect.anything());
    expect(shown).toHaveBeenCalledWith("Não foi possível abrir este link", { description: "https://elsewhere.test/a b" });
  });

  it("navigates inside the application for its own addresses", async () => {
    const shell = installFakeShell();
    await openExternal("https://app.oxel.test/c/9/e/3?x=1#y");
    await openExternal("https://elsewhere.test/open?to=%2Fc%2F9");
    expect(navigator.mock.calls).toEqual([["/c/9/e/3?x=1#y"], ["/c/9"]]);
    expect(shell.calls).toEqual([]);
  });
});

describe("openExternal in a browser", () => {
  it("opens a new browsing context without opener", async () => {
    const open = vi.fn(() => null);
    window.open = open;
    await openExternal(ZOOM);
    expect(open).toHaveBeenCalledWith(ZOOM, "_blank", "noopener,noreferrer");
  });

  it("points a pending window at the address", async () => {
    const pending = { location: { href: "" }, close: vi.fn() };
    await openExternal("https://elsewhere.test/checkout", pending as unknown as Window);
    expect(pending.location.href).toBe("https://elsewhere.test/checkout");
  });

  it("closes a pending window when the address is the application's", async () => {
    const pending = { location: { href: "" }, close: vi.fn() };
    await openExternal("/c/1", pending as unknown as Window);
    expect(navigator).toHaveBeenCalledWith("/c/1");
    expect(pending.close).toHaveBeenCalled();
  });
});

describe("openPendingWindow", () => {
  function fakeWindow() {
    return { opener: window, document: document.implementation.createHTMLDocument("") };
  }

  it("opens a waiting page without opener in a browser", () => {
    const pending = fakeWindow();
    window.open = vi.fn(() => pending as unknown as Window);
    expect(openPendingWindow("Abrindo o pagamento…", "Pagamento")).toBe(pending);
    expect(window.open).toHaveBeenCalledWith("", "_blank");
    expect(pending.opener).toBeNull();
    expect(pending.document.title).toBe("Pagamento");
    expect(pending.document.body.textContent).toBe("Abrindo o pagamento…");
    expect(pending.document.querySelector("img")?.alt).toBe("Oxel");
  });

  it("writes the message as text, not markup", () => {
    const pending = fakeWindow();
    window.open = vi.fn(() => pending as unknown as Window);
    openPendingWindow("<img src=x onerror=alert(1)>");
    expect(pending.document.querySelectorAll("img")).toHaveLength(1);
  });

  it("gives nothing when the pop-up is blocked or inside the shell", () => {
    window.open = vi.fn(() => null);
    expect(openPendingWindow("…")).toBeNull();
    installFakeShell();
    expect(openPendingWindow("…")).toBeNull();
    expect(window.open).toHaveBeenCalledTimes(1);
  });
});

describe("overrideWindowOpen", () => {
  const kept = vi.fn(() => null);

  beforeEach(() => {
    kept.mockClear();
    window.open = kept;
  });

  it("sends web addresses to the system opener or the router and opens no window", async () => {
    const shell = installFakeShell({ "plugin:shell|open": null });
    overrideWindowOpen();
    expect(window.open("https://elsewhere.test/page", "_blank")).toBeNull();
    expect(window.open("https://app.oxel.test/c/2")).toBeNull();
    await vi.waitFor(() => expect(shell.callsOf("plugin:shell|open")).toEqual([{ path: "https://elsewhere.test/page" }]));
    expect(navigator).toHaveBeenCalledWith("/c/2");
    expect(kept).not.toHaveBeenCalled();
  });

  it("leaves other calls to the browser's own function", () => {
    installFakeShell();
    overrideWindowOpen();
    window.open("mailto:someone@elsewhere.test", "_self", "noopener");
    window.open("/c/1");
    window.open();
    expect(kept.mock.calls).toEqual([["mailto:someone@elsewhere.test", "_self", "noopener"], ["/c/1", undefined, undefined], [undefined, undefined, undefined]]);
  });

  it("does nothing in a browser", () => {
    overrideWindowOpen();
    expect(window.open).toBe(kept);
  });
});
