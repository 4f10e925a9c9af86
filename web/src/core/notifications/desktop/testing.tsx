// Test helpers of the desktop notifications: a browser Notification interface that records
// what was shown, and the hooks rendered under a router, a query client and a current enterprise.

import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter, useLocation } from "react-router";
import { onTestFinished, vi } from "vitest";
import { EnterpriseContext, type Enterprise, type EnterpriseContextValue } from "../../enterprise/enterpriseContext";
import { NOTIFICATION_PERMISSION_CHANGED_EVENT } from "./permission";
import { userEnterprisesQuery } from "../../enterprise/enterpriseQueries";
import type { EnterpriseMembership } from "../../enterprise/enterprisesApi";

export class FakeNotification {
  static permission: NotificationPermission = "default";
  static requestPermission = vi.fn(async (): Promise<NotificationPermission> => FakeNotification.permission);
  static shown: FakeNotification[] = [];
  onclick: (() => void) | null = null;
  onclose: (() => void) | null = null;
  readonly closed = vi.fn();
  constructor(
    readonly title: string,
    readonly options: NotificationOptions,
  ) {
    FakeNotification.shown.push(this);
  }
  close(): void {
    this.closed();
    this.onclose?.();
  }
}

/** Installs the fake as the browser's Notification interface with this permission. */
export function stubBrowserNotifications(permission: NotificationPermission): typeof FakeNotification {
  FakeNotification.permission = permission;
  FakeNotification.shown = [];
  FakeNotification.requestPermission.mockClear();
  vi.stubGlobal("Notification", FakeNotification);
  return FakeNotification;
}

/** Counts "oxel:notification-permission-changed" until the test ends. */
export function countPermissionEvents(): () => number {
  let count = 0;
  const listener = () => count++;
  window.addEventListener(NOTIFICATION_PERMISSION_CHANGED_EVENT, listener);
  onTestFinished(() => window.removeEventListener(NOTIFICATION_PERMISSION_CHANGED_EVENT, listener));
  return () => count;
}

export const USER_ID = 5;
export const CURRENT: Enterprise = { id: 1, uuid: "11111111-1111-4111-8111-111111111111", name: "Atual" };
export const OTHER: Enterprise = { id: 2, uuid: "22222222-2222-4222-8222-222222222222", name: "Outra" };

export interface Rendered<T> {
  result: { current: T };
  /** The router's current path and query. */
  location: () => string;
  splash: ReturnType<typeof vi.fn>;
  unmount: () => void;
}

/** Renders a hook of this folder signed in as USER_ID, member of CURRENT and OTHER, with CURRENT open. */
export function renderWithRouting<T>(hook: () => T, enterprise: Enterprise | null = CURRENT): Rendered<T> {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const memberships: EnterpriseMembership[] = [CURRENT, OTHER].map((entry) => ({ enterprise_id: entry.id, enterprise: entry }));
  queryClient.setQueryData(userEnterprisesQuery(USER_ID).queryKey, memberships);
  const splash = vi.fn();
  const context = { enterprise, triggerEnterpriseSwitchSplash: splash } as unknown as EnterpriseContextValue;
  let where = "";
  function Probe() {
    const location = useLocation();
    where = location.pathname + location.search;
    return null;
  }
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={["/start"]}>
        <EnterpriseContext.Provider value={context}>
          <Probe />
          {children}
        </EnterpriseContext.Provider>
      </MemoryRouter>
    </QueryClientProvider>
  );
  const { result, unmount } = renderHook(hook, { wrapper });
  return { result, location: () => where, splash, unmount };
}
