import { QueryClientProvider } from "@tanstack/react-query";
import { act, render, screen, waitFor } from "@testing-library/react";
import { useEffect, type ReactNode } from "react";
import { HttpResponse } from "msw";
import { MemoryRouter, useLocation } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ChatProvider } from "../../chat/ChatProvider";
import { Toaster } from "../../kit/toast";
import { queryClient } from "../query/queryClient";
import type { ChannelHandlers } from "../realtime/channelHooks";
import { RECONNECTED_EVENT } from "../realtime/connectionWatch";
import { INBOX_CHANNEL } from "./inbox/inboxBroadcast";
import { answerApi } from "../../test/apiAnswers";
import { userEnterprisesQuery } from "../enterprise/enterpriseQueries";
import { CURRENT, OTHER, stubBrowserNotifications, type FakeNotification } from "./desktop/testing";
import { TAB_LEADER_KEY } from "./centre/tabLeader";
import { pageTabId } from "./centre/tabId";
import { NotificationProvider } from "./NotificationProvider";
import { useNotificationContext } from "./notificationContext";

const bound = vi.hoisted(() => new Map<string, Set<{ current: Readonly<Record<string, ((data: unknown) => void) | undefined>> }>>());

vi.mock("../realtime/realtimeClient", async () => {
  const { useEffect: useBinding } = await import("react");
  const { useAsRef } = await import("../../kit/hooks/useAsRef");
  const useChannel = (name: string | null, handlers: ChannelHandlers) => {
    const latest = useAsRef(handlers);
    useBinding(() => {
      if (name === null) return undefined;
      const maps = bound.get(name) ?? new Set();
      bound.set(name, maps);
      maps.add(latest);
      return () => void maps.delete(latest);
    }, [name, latest]);
  };
  const id = (value: unknown) => (value ? String(value) : null);
  return {
    useUserChannel: (user: unknown, handlers: ChannelHandlers) => useChannel(id(user) && `user.${id(user)}`, handlers),
    useEnterpriseUserChannel: (enterprise: unknown, user: unknown, handlers: ChannelHandlers) =>
      useChannel(id(enterprise) && id(user) && `enterprise.${id(enterprise)}.user.${id(user)}`, handlers),
    useUserSessionChannel: (user: unknown, session: unknown, handlers: ChannelHandlers) =>
      useChannel(id(user) && id(session) && `user.${id(user)}.session.${id(session)}`, handlers),
  };
});

vi.mock("./centre/tabId", () => ({ pageTabId: vi.fn(() => "tab-a") }));

vi.mock("../session/AuthProvider", () => ({
  useAuth: () => ({
    user: { id: 5, name: "Ana", dnd: false },
    isAuthenticated: false,
    refreshCurrentUser: async () => null,
    userSession: 3,
    notifEscalationEnabled: false,
    generation: 0,
  }),
}));

/** Every tab bound to the channel receives the event, as each tab holds its own subscription. */
function deliver(channel: string, event: string, data: unknown) {
  act(() => {
    for (const handlers of bound.get(channel) ?? []) handlers.current[event]?.(data);
  });
}

let unreadShown: number[] = [];

function UnreadProbe() {
  const { unreadCount } = useNotificationContext();
  useEffect(() => void unreadShown.push(unreadCount), [unreadCount]);
  return <p data-testid="unread">{unreadCount}</p>;
}

function Tab({ children }: { children?: ReactNode }) {
  return (
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={["/start"]}>
        <ChatProvider>
          <NotificationProvider>{children}</NotificationProvider>
        </ChatProvider>
      </MemoryRouter>
    </QueryClientProvider>
  );
}

function LocationProbe() {
  const { pathname, search } = useLocation();
  return <output data-testid="location">{pathname + search}</output>;
}

let notifications: typeof FakeNotification;
const titles = () => notifications.shown.map((shown) => shown.title);
const USER_ENTERPRISES = "/user/access/enterprise/5";

beforeEach(() => {
  notifications = stubBrowserNotifications("granted");
  unreadShown = [];
  answerApi({
    [`GET ${USER_ENTERPRISES}`]: () => HttpResponse.json({ enterprise_pivot: [CURRENT, OTHER].map((enterprise) => ({ enterprise_id: enterprise.id, enterprise })) }),
  });
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  queryClient.clear();
});

describe("NotificationProvider", () => {
  it("shows a push in the leader tab only, and in the other tab after the leader's page is hidden", async () => {
    const focus = vi.spyOn(document, "hasFocus").mockReturnValue(true);
    vi.mocked(pageTabId).mockReturnValueOnce("tab-a").mockReturnValueOnce("tab-b");
    render(<Tab />);
    focus.mockReturnValue(false);
    render(<Tab />);
    expect(bound.get("user.5.session.3")?.size).toBe(2);

    deliver("user.5.session.3", "notification.push", { title: "Equipe", body: "Reunião", route: "/c/x/chat/1/messages" });
    expect(titles()).toEqual(["Equipe"]);

    act(() => void window.dispatchEvent(new Event("pagehide")));
    await waitFor(() => expect(window.localStorage.getItem(TAB_LEADER_KEY)).toBe("tab-b"));
    deliver("user.5.session.3", "notification.push", { title: "Segunda", body: "Reunião", route: "/c/x/chat/2/messages" });
    expect(titles()).toEqual(["Equipe", "Segunda"]);
  });

  it("counts and toasts a system item, logs a handler that throws and handles the next event, and resets on another tab's read-all", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => undefined);
    render(
      <>
        <Toaster />
        <Tab>
          <UnreadProbe />
        </Tab>
      </>,
    );
    const broken = {
      id: 1,
      get context(): never {
        throw new Error("unreadable");
      },
    };
    deliver("user.5", "notification.received", broken);
    deliver("user.5", "notification.received", { id: 2, notification_type: "card", context: { title: "Plano alterado", message: "Seu plano mudou" } });
    expect(await screen.findByText("Plano alterado")).toBeInTheDocument();
    expect(screen.getByText("Seu plano mudou")).toBeInTheDocument();
    expect(screen.getByTestId("unread")).toHaveTextContent("1");
    expect(logged).toHaveBeenCalledWith("[Notifications] handler failed for event=notification.received", expect.any(Error));

    const otherTab = new BroadcastChannel(INBOX_CHANNEL);
    otherTab.postMessage({ type: "verify-all" });
    await waitFor(() => expect(screen.getByTestId("unread")).toHaveTextContent("0"));
    otherTab.close();
  });

  it("refreshes the inbox when the realtime connection is back", async () => {
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");
    render(<Tab />);
    window.dispatchEvent(new Event(RECONNECTED_EVENT));
    await waitFor(() => expect(invalidate).toHaveBeenCalledWith({ queryKey: ["notifications"] }));
  });

  it("loads the user's enterprise list, so a mention of another enterprise leads into that enterprise", async () => {
    render(
      <Tab>
        <LocationProbe />
      </Tab>,
    );
    await waitFor(() => expect(queryClient.getQueryData(userEnterprisesQuery(5).queryKey)).toHaveLength(2));
    deliver("user.5", "notification.received", {
      id: 31,
      notification_type: "card",
      enterprise_id: OTHER.id,
      context: { type: "card_mention", title: "Menção em Outra", route: "/e/env-7/k?task_id=card-7" },
    });
    await waitFor(() => expect(titles()).toEqual(["Menção em Outra"]));
    act(() => notifications.shown[0].onclick?.());
    await waitFor(() => expect(screen.getByTestId("location")).toHaveTextContent(`/c/${OTHER.uuid}/e/env-7/k?task_id=card-7`));
  });

  it("offers its context only inside it", () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => render(<UnreadProbe />)).toThrow("useNotificationContext must be used within a NotificationProvider");
  });
});
