// Binds the notification centre's handlers to the user's, the enterprise user's and the
// session's channels. Each event is handled with the context as it is at that moment; a
// handler that throws is logged and the next event is handled. The user's enterprise list,
// where the handlers look up an event's enterprise, is kept loaded meanwhile.

import { useQueryClient } from "@tanstack/react-query";
import { useMemo, useState } from "react";
import { useLocation } from "react-router";
import { useAsRef } from "../../../kit/hooks/useAsRef";
import { toast } from "../../../kit/toast";
import { useOptionalEnterpriseContext } from "../../enterprise/enterpriseContext";
import { useUserEnterprises } from "../../enterprise/enterpriseQueries";
import type { ChannelHandlers } from "../../realtime/channelHooks";
import { useEnterpriseUserChannel, useUserChannel, useUserSessionChannel } from "../../realtime/realtimeClient";
import { useAuth } from "../../session/AuthProvider";
import { snoozePreferencesReminder } from "../../session/notificationPreferences";
import { requestWindowAttention } from "../desktop/attention";
import { removeDesktopNotifications } from "../desktop/records";
import { useOpenNotificationRoute } from "../desktop/routing";
import { useShowDesktopNotification } from "../desktop/showDesktopNotification";
import { usePlayNotificationSound } from "../desktop/sound";
import { useNotificationPreferences } from "../preferences";
import { refreshInbox } from "../refreshInbox";
import type { AlertContext, Alerts, Guards } from "./alertContext";
import { handleChatMessage } from "./chatMessages";
import { record } from "./eventFields";
import type { NotificationChatSource } from "./chatSource";
import { pageAlertGuard, recentKeySet } from "./guards";
import { handleInboxItem } from "./inboxItems";
import { handleInvitation } from "./invitations";
import { cachedLookups } from "./lookups";
import { handlePush } from "./pushes";
import { handleRead, handleReadAll } from "./readStates";
import { handleReminder } from "./ReminderToast";
import { useTabLeader } from "./tabLeader";
import type { TabTitleBlink } from "./tabTitleBlink";

type Handle = (data: unknown, context: AlertContext) => void;

const windowFocused = () => document.hasFocus() && document.visibilityState === "visible";

function guarded(event: string, handle: Handle, current: () => AlertContext | null): (data: unknown) => void {
  return (data) => {
    const context = current();
    if (!context) return;
    try {
      handle(data, context);
    } catch (error) {
      console.error(`[Notifications] handler failed for event=${event}`, error);
    }
  };
}

function handlersOf(events: Record<string, Handle>, current: () => AlertContext | null): ChannelHandlers {
  return Object.fromEntries(Object.entries(events).map(([event, handle]) => [event, guarded(event, handle, current)]));
}

const chatMessage: Handle = (data, context) => handleChatMessage(record(data), context);

export function useNotificationChannels(chats: NotificationChatSource, blink: TabTitleBlink): void {
  const { user, userSession, notifEscalationEnabled, generation } = useAuth();
  const enterprise = useOptionalEnterpriseContext()?.enterprise ?? null;
  const { data: preferences } = useNotificationPreferences();
  const queryClient = useQueryClient();
  useUserEnterprises(user?.id);
  const { pathname } = useLocation();
  const isLeader = useTabLeader(Boolean(user), generation);
  const playSound = usePlayNotificationSound(user?.id);
  const showDesktopNotification = useShowDesktopNotification();
  const openRoute = useOpenNotificationRoute();
  const [guards] = useState<Guards>(() => ({ inbox: recentKeySet(), chat: recentKeySet(), timed: pageAlertGuard }));

  const alerts: Alerts = {
    playSound,
    requestAttention: requestWindowAttention,
    showDesktopNotification,
    removeDesktopNotifications,
    toast: (title, options) => toast.info(title, options),
    refreshInbox,
    raiseUnread: blink.increment,
    resetUnread: blink.reset,
    openRoute: (route) => void openRoute(route),
    snoozeReminder: snoozePreferencesReminder,
  };
  const latest = useAsRef({ user, notifEscalationEnabled, enterprise, preferences, queryClient, pathname, isLeader, chats, guards, alerts });

  const handlers = useMemo(() => {
    const current = (): AlertContext | null => {
      const state = latest.current;
      if (!state.user) return null;
      return {
        user: state.user,
        escalation: state.notifEscalationEnabled,
        preferences: state.preferences,
        enterprise: state.enterprise,
        lookups: cachedLookups(state.queryClient, state.user.id),
        chats: state.chats,
        queryClient: state.queryClient,
        windowFocused: windowFocused(),
        path: state.pathname,
        isLeader: state.isLeader,
        guards: state.guards,
        alerts: state.alerts,
      };
    };
    return {
      user: handlersOf(
        {
          "user.invite.received": handleInvitation,
          "chat.message.received": chatMessage,
          "notification.received": handleInboxItem,
          "notification.read": handleRead,
          "notification.read_all": handleReadAll,
        },
        current,
      ),
      enterpriseUser: handlersOf({ "notification.received": handleInboxItem, "chat.message.received": chatMessage }, current),
      session: handlersOf({ "notification.push": handlePush, "notification.reminder": handleReminder }, current),
    };
  }, [latest]);

  useUserChannel(user?.id, handlers.user);
  useEnterpriseUserChannel(enterprise?.id, user?.id, handlers.enterpriseUser);
  useUserSessionChannel(user?.id, userSession, handlers.session);
}
