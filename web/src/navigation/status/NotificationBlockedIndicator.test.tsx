import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, Route, Routes } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LocationProbe } from "../../core/enterprise/testing";
import { getNotificationPermission, NOTIFICATION_PERMISSION_CHANGED_EVENT, type NotificationPermissionStatus } from "../../core/notifications/desktop/permission";
import { useNotificationPreferences } from "../../core/notifications/preferences";
import { useAuth } from "../../core/session/AuthProvider";
import type { NotificationPreferences } from "../../core/session/notificationPreferences";
import { testTranslations } from "../../kit/testing/renderKit";
import { TooltipProvider } from "../../kit/ui/tooltip";
import { NotificationBlockedIndicator } from "./NotificationBlockedIndicator";

vi.mock("../../core/notifications/desktop/permission", async (original) => ({ ...(await original<object>()), getNotificationPermission: vi.fn() }));
vi.mock("../../core/notifications/preferences", () => ({ useNotificationPreferences: vi.fn() }));
vi.mock("../../core/session/AuthProvider", () => ({ useAuth: vi.fn() }));

const NOW = new Date("2025-03-05T15:00:00Z");
const OFF_SCHEDULE = { enabled: false, start: "", end: "", days: [], timezone: "UTC" };
const NOW_SCHEDULED = { enabled: true, start: "14:00", end: "16:00", days: [3], timezone: "UTC" };

interface Case {
  permission: NotificationPermissionStatus;
  preferences?: Partial<NotificationPreferences>;
  manualDnd?: boolean;
}

function show({ permission, preferences, manualDnd = false }: Case) {
  vi.mocked(getNotificationPermission).mockResolvedValue(permission);
  const record = preferences && ({ deliver_desktop: true, dnd: OFF_SCHEDULE, ...preferences } as NotificationPreferences);
  vi.mocked(useNotificationPreferences).mockReturnValue({ data: record } as ReturnType<typeof useNotificationPreferences>);
  vi.mocked(useAuth).mockReturnValue({ user: { id: 1, dnd: manualDnd } } as unknown as ReturnType<typeof useAuth>);
  render(
    <I18nextProvider i18n={testTranslations()}>
      <TooltipProvider>
        <MemoryRouter initialEntries={["/c/U/notes"]}>
          <Routes>
            <Route path="*" element={<NotificationBlockedIndicator />} />
          </Routes>
          <LocationProbe />
        </MemoryRouter>
      </TooltipProvider>
    </I18nextProvider>,
  );
}

const DENIED = "Ative as notificações nas configurações do navegador e do sistema.";
const DEFAULT = "O Oxel ainda não tem permissão para enviar notificações do sistema.";
const DESKTOP_OFF = "As notificações do desktop estão desativadas nas suas preferências.";
const MANUAL = "O Não Perturbe está ativado.";
const SCHEDULED = "O Não Perturbe agendado está ativo agora.";

const indicator = () => screen.queryByRole("button", { name: "Notificações bloqueadas" });

beforeEach(() => vi.useFakeTimers({ toFake: ["Date"], now: NOW }));
afterEach(() => vi.useRealTimers());

describe("the notification-blocked indicator", () => {
  it.each<[string, Case, string]>([
    ["denied", { permission: "denied" }, DENIED],
    ["not asked yet", { permission: "default" }, DEFAULT],
    ["desktop delivery off", { permission: "granted", preferences: { deliver_desktop: false } }, DESKTOP_OFF],
    ["the manual do-not-disturb", { permission: "granted", manualDnd: true }, MANUAL],
    ["the schedule now", { permission: "granted", preferences: { dnd: NOW_SCHEDULED } }, SCHEDULED],
    [
      "everything at once, in order",
      { permission: "denied", preferences: { deliver_desktop: false, dnd: NOW_SCHEDULED }, manualDnd: true },
      [DENIED, DESKTOP_OFF, MANUAL, SCHEDULED].join(" "),
    ],
  ])("tells of %s and leads to the notification settings", async (_case, given, hints) => {
    show(given);
    const button = await screen.findByRole("button", { name: "Notificações bloqueadas" });
    // the button shows with its first reason; the permission's read may come after
    await waitFor(() => expect(button).toHaveAccessibleDescription(hints));
    await userEvent.setup({ advanceTimers: () => undefined }).click(button);
    expect(screen.getByTestId("location")).toHaveTextContent("/c/U/profile/profile-user");
  });

  it.each<[string, Case]>([
    ["granted, delivery on and no do-not-disturb", { permission: "granted", preferences: {} }],
    ["an unknown permission and preferences not loaded", { permission: "unknown" }],
    ["no notifications in this browser", { permission: "unsupported" }],
  ])("is not shown when %s", async (_case, given) => {
    show(given);
    await act(() => Promise.resolve());
    expect(getNotificationPermission).toHaveBeenCalled();
    expect(indicator()).toBeNull();
  });

  it("reads the permission again on request, and a late answer to an earlier read is ignored", async () => {
    show({ permission: "granted", preferences: {} });
    await act(() => Promise.resolve());
    let answerFirst: (status: NotificationPermissionStatus) => void = () => undefined;
    vi.mocked(getNotificationPermission)
      .mockImplementationOnce(() => new Promise((resolve) => (answerFirst = resolve)))
      .mockImplementationOnce(() => Promise.resolve("denied"));
    act(() => window.dispatchEvent(new Event("focus")));
    act(() => window.dispatchEvent(new Event(NOTIFICATION_PERMISSION_CHANGED_EVENT)));
    expect(await screen.findByRole("button", { name: "Notificações bloqueadas" })).toHaveAccessibleDescription(DENIED);
    await act(async () => answerFirst("granted"));
    expect(indicator()).not.toBeNull();
    vi.mocked(getNotificationPermission).mockResolvedValue("granted");
    act(() => document.dispatchEvent(new Event("visibilitychange")));
    await vi.waitFor(() => expect(indicator()).toBeNull());
  });
});
