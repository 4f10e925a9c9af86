import { waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeReply } from "../../../test/fakeShell";
import { toast } from "../../../kit/toast";
import { desktopNotificationRecords, removeDesktopNotifications } from "./records";
import { shellNotificationIdentifier, useShowDesktopNotification } from "./showDesktopNotification";
import { countPermissionEvents, OTHER, renderWithRouting, stubBrowserNotifications } from "./testing";

vi.mock("../../session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 5 } }) }));

beforeEach(() => desktopNotificationRecords.clear());
afterEach(() => vi.unstubAllGlobals());

const refuse = () => {
  throw "refused";
};

function shellWith(replies: Record<string, FakeReply>) {
  return installFakeShell({
    notification_permission_status: "granted",
    send_chat_notification: true,
    remove_delivered_notifications: null,
    "plugin:notification|notify": null,
    "plugin:notification|remove_active": null,
    ...replies,
  });
}

const show = () => renderWithRouting(() => useShowDesktopNotification()).result.current;

describe("shellNotificationIdentifier", () => {
  it("is notif:ID for an inbox item and oxel-MILLISECONDS-RANDOM otherwise", () => {
    expect(shellNotificationIdentifier("42")).toBe("notif:42");
    expect(shellNotificationIdentifier(null, 1700000000123)).toMatch(/^oxel-1700000000123-[0-9a-z]{1,6}$/);
  });
});

describe("showDesktopNotification in the shell", () => {
  it("posts through the program's command and records inbox items only", async () => {
    const shell = shellWith({});
    const showNotification = show();
    await showNotification("Ana", "Olá", "/c/1/chat", "t-1", { notificationId: 42, cardId: 9, enterpriseId: 1 });
    await showNotification("Bia", "Oi");
    const sent = shell.callsOf("send_chat_notification");
    expect(sent[0]).toEqual({ title: "Ana", body: "Olá", route: "/c/1/chat", identifier: "notif:42", threadId: "t-1" });
    expect(sent[1]).toMatchObject({ route: "", threadId: "" });
    expect(sent[1].identifier).toMatch(/^oxel-\d+-[0-9a-z]{1,6}$/);
    expect([...desktopNotificationRecords]).toEqual([["42", { path: "mac", osId: "notif:42", cardId: "9", enterpriseId: "1" }]]);
    expect(shell.callsOf("notification_permission_status")).toHaveLength(1);
  });

  it.each<[string, FakeReply]>([
    ["a false answer", false],
    ["a failure", refuse],
  ])("falls back to the plug-in after %s; an id beyond 32 bits goes without id and unrecorded", async (_case, answer) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const shell = shellWith({ send_chat_notification: answer });
    const showNotification = show();
    await showNotification("Ana", "Olá", null, null, { notificationId: "7", cardId: "9" });
    await showNotification("Bia", "Oi", null, null, { notificationId: "4294967296" });
    expect(shell.callsOf("plugin:notification|notify")).toEqual([
      { options: { id: 7, title: "Ana", body: "Olá" } },
      { options: { title: "Bia", body: "Oi" } },
    ]);
    expect([...desktopNotificationRecords]).toEqual([["7", { path: "plugin", osId: "7", cardId: "9", enterpriseId: undefined }]]);
  });

  it("with the status denied warns and shows nothing", async () => {
    const warned = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const shell = shellWith({ notification_permission_status: "denied" });
    await show()("Ana", "Olá");
    expect(warned).toHaveBeenCalledWith("[Shell Notification] Permissão negada.");
    expect(shell.callsOf("send_chat_notification")).toEqual([]);
  });

  it("with the status unknown asks the plug-in and announces its answer", async () => {
    const shell = shellWith({
      notification_permission_status: refuse,
      "plugin:notification|is_permission_granted": false,
      "plugin:notification|request_permission": "granted",
    });
    const events = countPermissionEvents();
    await show()("Ana", "Olá");
    expect(events()).toBe(1);
    expect(shell.callsOf("send_chat_notification")).toHaveLength(1);
  });
});

describe("removeDesktopNotifications", () => {
  it("reaches each record's own command, by notification, card and enterprise id", async () => {
    const shell = shellWith({});
    const showNotification = show();
    await showNotification("a", "", null, null, { notificationId: 42, cardId: 1, enterpriseId: 10 });
    await showNotification("b", "", null, null, { notificationId: 43, cardId: 2, enterpriseId: 10 });
    shell.answer("send_chat_notification", false);
    await showNotification("c", "", null, null, { notificationId: 44, cardId: 2, enterpriseId: 11 });
    await showNotification("d", "", null, null, { notificationId: 45, enterpriseId: 11 });

    removeDesktopNotifications({ notificationId: undefined });
    removeDesktopNotifications({ notificationId: "42" });
    removeDesktopNotifications({ cardId: 2 });
    removeDesktopNotifications({ enterpriseId: "11" });
    await waitFor(() => expect(shell.callsOf("plugin:notification|remove_active")).toHaveLength(2));
    expect(shell.callsOf("remove_delivered_notifications")).toEqual([{ identifiers: ["notif:42"] }, { identifiers: ["notif:43"] }]);
    expect(shell.callsOf("plugin:notification|remove_active")).toEqual([{ notifications: [{ id: 44 }] }, { notifications: [{ id: 45 }] }]);
    expect(desktopNotificationRecords.size).toBe(0);
  });
});

describe("showDesktopNotification in a browser", () => {
  it("shows, routes a click, records and forgets on close", async () => {
    const browser = stubBrowserNotifications("granted");
    const focus = vi.spyOn(window, "focus").mockImplementation(() => undefined);
    const rendered = renderWithRouting(() => useShowDesktopNotification());
    const route = `/c/${OTHER.uuid}/chat`;
    await rendered.result.current("Ana", "Olá", route, null, { notificationId: 42, cardId: 3 });
    const [shown] = browser.shown;
    expect(shown).toMatchObject({ title: "Ana", options: { body: "Olá", icon: expect.any(String) } });
    expect(desktopNotificationRecords.get("42")).toEqual({ path: "web", osId: "42", cardId: "3", enterpriseId: undefined });

    shown.onclick?.();
    expect(focus).toHaveBeenCalled();
    await waitFor(() => expect(rendered.location()).toBe(route));
    expect(rendered.splash).toHaveBeenCalledOnce();

    removeDesktopNotifications({ cardId: "3" });
    expect(shown.closed).toHaveBeenCalled();
    expect(desktopNotificationRecords.size).toBe(0);
  });

  it("while default offers the Ativar toast, which asks and then shows the notification", async () => {
    const browser = stubBrowserNotifications("default");
    const offered = vi.spyOn(toast, "info");
    const events = countPermissionEvents();
    await show()("Ana", "Olá", "/x", null, { notificationId: 1 });
    expect(browser.shown).toEqual([]);
    const [message, options] = offered.mock.calls[0];
    expect(message).toBe("Ative as notificações para não perder avisos");
    expect(options).toMatchObject({ id: "notification-permission-request", duration: 10_000, action: { label: "Ativar" } });

    browser.requestPermission.mockResolvedValueOnce("granted");
    options?.action?.onClick();
    await waitFor(() => expect(events()).toBe(1));
    expect(browser.shown.map((shown) => [shown.title, shown.onclick])).toEqual([["Ana", null]]);
    expect(desktopNotificationRecords.size).toBe(0);
  });

  it.each([
    ["denied", "[Notification] Permissão negada. Status atual:"],
    [null, "[Browser Notification] API de notificação não disponível (talvez site em HTTP/inseguro)."],
  ] as const)("with permission %s warns and shows nothing", async (permission, warning) => {
    const warned = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    if (permission) stubBrowserNotifications(permission);
    await show()("Ana", "Olá");
    expect(warned.mock.calls[0][0]).toBe(warning);
  });
});

