import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell } from "../../test/fakeShell";
import { BridgeError, invoke, isDesktopShell, listen, shellInterfaceGlobal } from "./bridge";
import * as program from "./programCommands";
import { checkForUpdate, downloadUpdate, type UpdateProgress } from "./updater";

afterEach(() => {
  Reflect.deleteProperty(window, shellInterfaceGlobal);
});

describe("isDesktopShell", () => {
  it("is true when either of the shell's globals is present", () => {
    expect(isDesktopShell()).toBe(false);
    Object.defineProperty(window, shellInterfaceGlobal, { value: {}, configurable: true });
    expect(isDesktopShell()).toBe(true);
    Reflect.deleteProperty(window, shellInterfaceGlobal);
    installFakeShell();
    expect(isDesktopShell()).toBe(true);
  });
});

describe("invoke", () => {
  it("answers with the command's answer and sends {} without arguments", async () => {
    const shell = installFakeShell({ get_idle_seconds: 12 });
    await expect(invoke("get_idle_seconds")).resolves.toBe(12);
    expect(shell.calls).toEqual([{ command: "get_idle_seconds", args: {} }]);
  });

  it("rejects with a BridgeError holding the shell's text", async () => {
    installFakeShell();
    const failure = invoke("nope");
    await expect(failure).rejects.toBeInstanceOf(BridgeError);
    await expect(failure).rejects.toThrow("command nope not found");
  });

  it("rejects outside the shell", async () => {
    await expect(invoke("get_idle_seconds")).rejects.toBeInstanceOf(BridgeError);
  });
});

describe("listen", () => {
  it("hands the payload to the handler until unlistened", () => {
    const shell = installFakeShell();
    const received: unknown[] = [];
    const stop = listen("titlebar-action", (payload) => received.push(payload));
    shell.emit("titlebar-action", "back");
    stop();
    shell.emit("titlebar-action", "forward");
    expect(received).toEqual(["back"]);
    expect(shell.listenerCount("titlebar-action")).toBe(0);
  });

  it("throws outside the shell", () => {
    expect(() => listen("titlebar-action", () => {})).toThrow(BridgeError);
  });
});

describe("program commands", () => {
  it.each([
    ["set_dock_badge", () => program.setDockBadge("3"), { label: "3" }],
    ["set_dock_badge", () => program.setDockBadge(), { label: null }],
    ["set_nav_enabled", () => program.setNavEnabled(true, false), { back: true, forward: false }],
    ["open_native_url", () => program.openNativeUrl("zoommtg://x"), { url: "zoommtg://x" }],
    ["reveal_in_file_manager", () => program.revealInFileManager("/tmp/a"), { path: "/tmp/a" }],
    ["get_idle_seconds", () => program.getIdleSeconds(), {}],
    ["set_titlebar_color", () => program.setTitlebarColor({ r: 1, g: 2, b: 3, dark: true }), { r: 1, g: 2, b: 3, dark: true }],
    [
      "send_chat_notification",
      () => program.sendChatNotification({ title: "T", body: "B", route: "/c/1", identifier: "notif:1", threadId: "" }),
      { title: "T", body: "B", route: "/c/1", identifier: "notif:1", threadId: "" },
    ],
    ["play_notification_sound", () => program.playNotificationSound(), {}],
    ["remove_delivered_notifications", () => program.removeDeliveredNotifications(["a"]), { identifiers: ["a"] }],
    ["notification_permission_status", () => program.notificationPermissionStatus(), {}],
    ["request_native_notification_permission", () => program.requestNativeNotificationPermission(), {}],
  ])("%s is called with its documented arguments", async (command, call, args) => {
    const shell = installFakeShell({ [command]: null });
    await call();
    expect(shell.calls).toEqual([{ command, args }]);
  });
});

describe("updater", () => {
  it("sends the check's headers", async () => {
    const offer = { version: "1.0.51", currentVersion: "1.0.50", notes: null, pubDate: null };
    const shell = installFakeShell({ "plugin:updater|check": offer });
    await expect(checkForUpdate({ "X-Oxel-Install-Id": "id-1" })).resolves.toEqual(offer);
    expect(shell.callsOf("plugin:updater|check")).toEqual([{ headers: { "X-Oxel-Install-Id": "id-1" } }]);
  });

  it("follows a download's progress on a channel of its own while the call lasts", async () => {
    const shell = installFakeShell();
    shell.answer("plugin:updater|download", ({ onEvent }) => {
      const channel = String(onEvent);
      shell.emit(channel, { event: "Started", data: { contentLength: 10 } });
      shell.emit(channel, { event: "Progress", data: { chunkLength: 10 } });
      shell.emit(channel, { event: "Finished" });
      expect(shell.listenerCount(channel)).toBe(1);
      return null;
    });
    const progress = vi.fn<(event: UpdateProgress) => void>();
    await downloadUpdate(progress);
    expect(progress.mock.calls.map(([event]) => event.event)).toEqual(["Started", "Progress", "Finished"]);
    const [{ onEvent }] = shell.callsOf("plugin:updater|download") as [{ onEvent: string }];
    expect(shell.listenerCount(onEvent)).toBe(0);
  });
});
