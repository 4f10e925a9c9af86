import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell } from "../../test/fakeShell";
import { BridgeError, invoke, isDesktopShell, listen, shellInterfaceGlobal } from "./bridge";
import { getCurrentDeepLinks } from "./deepLink";
import { showOpenDialog } from "./dialog";
import { fileExists, readFile, writeFile } from "./fs";
import { writeLog } from "./log";
import { postNotification, removeActiveNotifications } from "./notification";
import { openWithSystem } from "./opener";
import { downloadDirectory, joinPath } from "./path";
import { restartClient } from "./process";
import * as program from "./programCommands";
import { loadStore } from "./store";
import { focusWindow, startDragging, requestUserAttention, showWindow } from "./window";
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

describe("command wrappers", () => {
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
    ["plugin:shell|open", () => openWithSystem("mailto:a@b.test"), { path: "mailto:a@b.test" }],
    ["plugin:deep-link|get_current", () => getCurrentDeepLinks(), {}],
    ["plugin:window|show", () => showWindow(), {}],
    ["plugin:window|set_focus", () => focusWindow(), {}],
    ["plugin:window|start_dragging", () => startDragging(), {}],
    ["plugin:window|request_user_attention", () => requestUserAttention("critical"), { value: 1 }],
    ["plugin:window|request_user_attention", () => requestUserAttention("informational"), { value: 2 }],
    ["plugin:window|request_user_attention", () => requestUserAttention(null), { value: null }],
    ["plugin:log|log", () => writeLog("warn", "m"), { level: 4, message: "m" }],
    ["plugin:log|log", () => writeLog("error", "m", "updater"), { level: 5, message: "m", location: "updater" }],
    ["plugin:notification|notify", () => postNotification({ id: 7, title: "T" }), { options: { id: 7, title: "T" } }],
    ["plugin:notification|remove_active", () => removeActiveNotifications([7, 8]), { notifications: [{ id: 7 }, { id: 8 }] }],
    ["plugin:path|resolve_directory", () => downloadDirectory(), { directory: 7 }],
    ["plugin:path|join", () => joinPath("/home/u", "a.pdf"), { paths: ["/home/u", "a.pdf"] }],
    ["plugin:fs|exists", () => fileExists("/home/u/a.pdf"), { path: "/home/u/a.pdf" }],
    ["plugin:process|restart", () => restartClient(), {}],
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

describe("plug-in wrappers", () => {
  it("keeps a loaded store by its resource id", async () => {
    const shell = installFakeShell({ "plugin:store|load": 4, "plugin:store|get": "id-1", "plugin:store|set": null, "plugin:store|save": null });
    const store = await loadStore("oxel-app.json", { autoSave: true });
    await expect(store.get("install_id")).resolves.toBe("id-1");
    await store.set("install_id", "id-2");
    await store.save();
    expect(shell.calls).toEqual([
      { command: "plugin:store|load", args: { path: "oxel-app.json", options: { autoSave: true } } },
      { command: "plugin:store|get", args: { rid: 4, key: "install_id" } },
      { command: "plugin:store|set", args: { rid: 4, key: "install_id", value: "id-2" } },
      { command: "plugin:store|save", args: { rid: 4 } },
    ]);
  });

  it.each([
    [null, null],
    ["/home/u/a.pdf", ["/home/u/a.pdf"]],
    [["/home/u/a.pdf", "/home/u/b.png"], ["/home/u/a.pdf", "/home/u/b.png"]],
  ])("gives the open dialog's answer %j as %j", async (answer, expected) => {
    const shell = installFakeShell({ "plugin:dialog|open": answer });
    const filters = [{ name: "Arquivos", extensions: ["pdf"] }];
    await expect(showOpenDialog({ multiple: true, filters })).resolves.toEqual(expected);
    expect(shell.callsOf("plugin:dialog|open")).toEqual([{ multiple: true, filters }]);
  });

  it("moves file bytes as Base64", async () => {
    const bytes = Uint8Array.from({ length: 70_000 }, (_, index) => index % 256);
    let written = "";
    installFakeShell({
      "plugin:fs|write_file": ({ data }) => void (written = String(data)),
      "plugin:fs|read_file": () => written,
    });
    await writeFile("/home/u/a.bin", bytes, { createNew: true });
    expect(written.slice(0, 8)).toBe("AAECAwQF");
    await expect(readFile("/home/u/a.bin")).resolves.toEqual(bytes);
  });
});
