// The events of the signed-in user's channel that the application frame handles itself:
// presence, profile and preference changes made elsewhere, and the chats' read state.

import { useMemo } from "react";
import { applyLanguage } from "../i18n/userLanguage";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { normaliseLanguageTag } from "../i18n/languages";
import { refreshInbox } from "../notifications/refreshInbox";
import { effectiveDoNotDisturb } from "../presence/doNotDisturbOverride";
import { queryClient } from "../query/queryClient";
import { queryKeys } from "../query/queryKeys";
import { useAuth } from "../session/AuthProvider";
import type { User } from "../session/user";
import { applyTheme } from "../theme/themeSetter";
import { normaliseTheme } from "../theme/themes";
import type { ChannelHandlers } from "./channelHooks";
import { isRecord } from "../../kit/isRecord";

/** The read state of one chat, as the chat list merges it in. */
export interface ChatReadState {
  id: number;
  unread_messages?: number;
  unread_mentions?: number;
  manually_unread?: boolean;
}

export type ChatReadStateUpdate = (chat: ChatReadState) => void;

type EventData = Record<string, unknown>;

const PHONE_OR_TABLET = /iPhone|iPad|iPod|Android/;

function eventData(data: unknown): EventData {
  return isRecord(data) ? data : {};
}

/** A chat id from an event: a positive integer, or its decimal text; anything else is none. */
function chatIdOf(value: unknown): number | null {
  const id = typeof value === "string" && /^\d+$/.test(value) ? Number(value) : value;
  return typeof id === "number" && Number.isSafeInteger(id) && id > 0 ? id : null;
}

/** The unread count of an event; no unread messages means no unread mentions either. */
function unreadCount({ unread_messages: count }: EventData): Partial<ChatReadState> {
  if (typeof count !== "number") return {};
  return count === 0 ? { unread_messages: 0, unread_mentions: 0 } : { unread_messages: count };
}

function manualUnread({ manually_unread: value }: EventData): Partial<ChatReadState> {
  return typeof value === "boolean" ? { manually_unread: value } : {};
}

function isTextOrNull(value: unknown): value is string | null {
  return typeof value === "string" || value === null;
}

function withPresence(user: User, data: EventData): User {
  const next = { ...user };
  if (isTextOrNull(data.status)) next.status = data.status;
  if (isTextOrNull(data.away_type)) next.away_type = data.away_type;
  if (typeof data.dnd === "boolean") next.dnd = effectiveDoNotDisturb(data.dnd);
  return next;
}

function withProfile(user: User, data: EventData): User {
  const next = { ...user };
  for (const field of ["name", "first_name", "last_name"] as const) {
    const value = data[field];
    if (typeof value === "string") next[field] = value;
  }
  return next;
}

function applyPreference({ type, value }: EventData): void {
  if (type === "theme") {
    if (PHONE_OR_TABLET.test(navigator.userAgent)) return;
    const theme = normaliseTheme(value);
    applyTheme(theme);
    queryClient.setQueryData(queryKeys.theme(), theme);
  } else if (type === "language") {
    const tag = normaliseLanguageTag(value);
    if (!tag) return;
    applyLanguage(tag);
    queryClient.setQueryData(queryKeys.lang(), tag);
  }
}

/**
 * The frame's handler map for the user channel. `updateChat` merges a chat's read state
 * into the chat list (the chat provider's `updateChat`); without it only the inbox is
 * refreshed.
 */
export function useFrameUserChannelHandlers(updateChat?: ChatReadStateUpdate): ChannelHandlers {
  const { user, updateUserContext } = useAuth();
  const latestUser = useAsRef(user);
  return useMemo<ChannelHandlers>(() => {
    const updateUser = (change: (user: User, data: EventData) => User) => (data: unknown) => {
      const current = latestUser.current;
      if (!current) return;
      // Events that arrive before the next render build on each other's changes.
      latestUser.current = change(current, eventData(data));
      updateUserContext(latestUser.current);
    };
    const updateReadState = (event: EventData, state: Partial<ChatReadState>) => {
      const id = chatIdOf(event.chat_id);
      if (id === null) return;
      updateChat?.({ ...state, id });
      refreshInbox();
    };
    return {
      "presence.updated": updateUser(withPresence),
      "user.profile.updated": updateUser(withProfile),
      "user.preference.updated": (data) => applyPreference(eventData(data)),
      "chat.user.readed": (data) => {
        const event = eventData(data);
        if (user && String(event.user_id) === String(user.id)) return;
        updateReadState(event, unreadCount(event));
      },
      "chat.unread.updated": (data) => {
        const event = eventData(data);
        updateReadState(event, { ...unreadCount(event), ...manualUnread(event) });
      },
    };
  }, [user, latestUser, updateUserContext, updateChat]);
}
