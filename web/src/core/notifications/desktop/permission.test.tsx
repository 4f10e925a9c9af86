import { renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeReply } from "../../../test/fakeShell";
import {
  getNotificationPermission,
  requestNotificationPermission,
  useNotificationPermissionOnMount,
} from "./permission";
import { countPermissionEvents, stubBrowserNotifications } from "./testing";

afterEach(() => vi.unstubAllGlobals());

const refuse = () => {
  throw "no notification server";
};

describe("getNotificationPermission in the shell", () => {
  it.each<[string, FakeReply, FakeReply, string]>([
    ["the program's granted", "granted", true, "granted"],
    ["the program's default", "default", true, "default"],
    ["the program's denied", "denied", true, "denied"],
    ["a failed read", refuse, true, "unknown"],
    ["unsupported, the plug-in granting", "unsupported", true, "granted"],
    ["unsupported, the plug-in refusing", "unsupported", false, "default"],
    ["unsupported, the plug-in failing", "unsupported", refuse, "unknown"],
  ])("%s", async (_case, status, pluginGranted, expected) => {
    installFakeShell({ notification_permission_status: status, "plugin:notification|is_permission_granted": pluginGranted });
    await expect(getNotificationPermission()).resolves.toBe(expected);
  });
});

describe("getNotificationPermission in a browser", () => {
  it("is unsupported without the interface and the interface's permission with it", async () => {
    await expect(getNotificationPermission()).resolves.toBe("unsupported");
    stubBrowserNotifications("denied");
    await expect(getNotificationPermission()).resolves.toBe("denied");
  });
});

describe("requestNotificationPermission", () => {
  it.each<[string, FakeReply, string[]]>([
    ["default asks the program", "default", ["request_native_notification_permission"]],
    ["denied asks nothing", "denied", []],
    ["unsupported asks the plug-in", "unsupported", ["plugin:notification|request_permission"]],
    ["a failed read asks the plug-in", refuse, ["plugin:notification|request_permission"]],
  ])("%s and always announces the change", async (_case, status, asked) => {
    const shell = installFakeShell({
      notification_permission_status: status,
      request_native_notification_permission: refuse,
      "plugin:notification|request_permission": refuse,
    });
    const events = countPermissionEvents();
    await requestNotificationPermission();
    expect(shell.calls.map((call) => call.command).filter((command) => command !== "notification_permission_status")).toEqual(asked);
    expect(events()).toBe(1);
  });

  it("asks the browser's interface outside the shell", async () => {
    const browser = stubBrowserNotifications("default");
    const events = countPermissionEvents();
    await requestNotificationPermission();
    expect(browser.requestPermission).toHaveBeenCalledOnce();
    expect(events()).toBe(1);
  });
});

describe("useNotificationPermissionOnMount", () => {
  it("asks the plug-in once per new user id, only when not granted", async () => {
    const shell = installFakeShell({ "plugin:notification|is_permission_granted": false, "plugin:notification|request_permission": "granted" });
    const events = countPermissionEvents();
    const { rerender } = renderHook(({ userId }) => useNotificationPermissionOnMount(userId), { initialProps: { userId: undefined as number | undefined } });
    rerender({ userId: 5 });
    await waitFor(() => expect(events()).toBe(1));
    rerender({ userId: 5 });
    shell.answer("plugin:notification|is_permission_granted", true);
    rerender({ userId: 6 });
    await waitFor(() => expect(shell.callsOf("plugin:notification|is_permission_granted")).toHaveLength(2));
    expect(shell.callsOf("plugin:notification|request_permission")).toHaveLength(1);
  });

  it("logs a failed request and still announces it", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => undefined);
    installFakeShell({});
    const events = countPermissionEvents();
    renderHook(() => useNotificationPermissionOnMount(5));
    await waitFor(() => expect(events()).toBe(1));
    expect(logged).toHaveBeenCalledWith("[Shell Notification] Erro ao solicitar permissão:", expect.anything());
  });

  it("requests the browser's permission only while it is default", async () => {
    const browser = stubBrowserNotifications("denied");
    renderHook(() => useNotificationPermissionOnMount(5));
    browser.permission = "default";
    renderHook(() => useNotificationPermissionOnMount(5));
    await waitFor(() => expect(browser.requestPermission).toHaveBeenCalledOnce());
  });
});
