// The chat list of the current enterprise: a map chat id → chat kept in step with the
// chat-list query, the realtime updates merged into it, the current chat, the chats the
// user hid from the sidebar and who is typing where. The map, the current chat and the
// hidden ids have a copy in session storage, emptied when the enterprise changes.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { ENVIRONMENT_PERMISSION_UPDATED_EVENT } from "../core/enterprise/environmentSelection";
import { PRESENCE_SNAPSHOT_EVENT } from "../core/presence/enterprisePresence";
import { queryKeys } from "../core/query/queryKeys";
import { RECONNECTED_EVENT } from "../core/realtime/connectionWatch";
import { chatIdOf, chatsOfLists, normaliseChatFields, partnerIdOf, unreadCountOf, type Chat, type ChatChange } from "./chat";
import { fetchChat } from "./chatApi";
import { chatListQuery } from "./chatQueries";
import {
  clearStoredChatState,
  readStoredChats,
  readStoredCurrentChat,
  readStoredHiddenChatIds,
  storeChats,
  storeCurrentChat,
  storeHiddenChatIds,
  type ChatMap,
} from "./chatStorage";

export interface TypingUser {
  id: number;
  name?: string;
}

export interface UpdateChatOptions {
  /** Adds a chat even when the user hid it from the sidebar. */
  force?: boolean;
}

export interface ChatContextValue {
  /** A new object on every change. */
  chats: ChatMap;
  currentChat: Chat | null;
  setCurrentChat: (chat: Chat | null) => void;
  typingByChatId: Readonly<Record<string, readonly TypingUser[]>>;
  totalUnreadMessages: () => number;
  /** Merges the fields into a known chat; an unknown one is fetched first (in the given enterprise). */
  updateChat: (change: ChatChange, enterpriseUuid?: string, options?: UpdateChatOptions) => void;
  /** Drops the chat and remembers it as hidden. */
  removeChat: (id: number | string) => void;
  setChatFavorite: (id: number | string, value: boolean) => void;
  /** Replaces the map with the chats of a chat-list answer (`data`). */
  populateFromList: (data: unknown) => void;
  /** Merges several changes into known chats and adds the full records it does not know. */
  updateChats: (changes: readonly ChatChange[]) => void;
  clearChatUnread: (id: number | string) => void;
  applyTyping: (chatId: number | string, user: TypingUser, isTyping: boolean) => void;
}

const ChatContext = createContext<ChatContextValue | null>(null);

interface PresenceMember {
  userId: number;
  status: string | null;
}

/** The members of a presence snapshot event, whose detail is {members}. */
function presenceMembersOf(detail: unknown): PresenceMember[] {
  const list = (detail as { members?: unknown } | null)?.members;
  if (!Array.isArray(list)) return [];
  return list.flatMap((entry: Record<string, unknown> | null) => {
    const userId = chatIdOf(entry?.id);
    const status = entry?.status;
    return userId === null ? [] : [{ userId, status: typeof status === "string" ? status : null }];
  });
}

function withStatuses(chats: ChatMap, members: PresenceMember[]): ChatMap {
  const statusByUser = new Map(members.map((member) => [member.userId, member.status]));
  let next: Record<string, Chat> | null = null;
  for (const [id, chat] of Object.entries(chats)) {
    const partner = partnerIdOf(chat);
    if (partner === null || !statusByUser.has(partner)) continue;
    const status = statusByUser.get(partner) ?? null;
    if (chat.status === status) continue;
    next ??= { ...chats };
    next[id] = { ...chat, status };
  }
  return next ?? chats;
}

function without<T>(map: Readonly<Record<string, T>>, id: number): Readonly<Record<string, T>> {
  if (!(id in map)) return map;
  return Object.fromEntries(Object.entries(map).filter(([key]) => key !== String(id)));
}

function merged(chat: Chat, change: ChatChange): Chat {
  return { ...chat, ...normaliseChatFields(change), id: chat.id };
}

export function ChatProvider({ children }: { children: ReactNode }) {
  const queryClient = useQueryClient();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id ?? null;
  const [chats, setChatsState] = useState<ChatMap>(readStoredChats);
  const [currentChat, setCurrentChatState] = useState<Chat | null>(readStoredCurrentChat);
  const [typingByChatId, setTypingByChatId] = useState<Record<string, readonly TypingUser[]>>({});
  const chatsRef = useRef(chats);
  const currentChatRef = useRef(currentChat);
  const hiddenIds = useRef<ReadonlySet<number>>(readStoredHiddenChatIds());
  // Fields waiting for the fetch of a chat the map does not know yet, by chat id.
  const pendingFetches = useRef(new Map<number, ChatChange>());
  // Bumped when the enterprise changes: fetches started before are dropped.
  const generation = useRef(0);
  const previousEnterpriseId = useRef(enterpriseId);

  const changeChats = useCallback((change: (chats: ChatMap) => ChatMap) => {
    const next = change(chatsRef.current);
    if (next === chatsRef.current) return;
    chatsRef.current = next;
    setChatsState(next);
    storeChats(next);
  }, []);

  const changeCurrentChat = useCallback((chat: Chat | null) => {
    currentChatRef.current = chat;
    setCurrentChatState(chat);
    storeCurrentChat(chat);
  }, []);

  const changeHiddenIds = useCallback((change: (ids: Set<number>) => void) => {
    const next = new Set(hiddenIds.current);
    change(next);
    hiddenIds.current = next;
    storeHiddenChatIds(next);
  }, []);

  const setCurrentChat = useCallback((chat: Chat | null) => changeCurrentChat(chat), [changeCurrentChat]);

  const fetchUnknownChat = useCallback(
    (id: number, change: ChatChange, enterpriseUuid: string | undefined) => {
      const pending = pendingFetches.current;
      const waiting = pending.get(id);
      pending.set(id, { ...waiting, ...change, id });
      if (waiting) return;
      const startedIn = generation.current;
      fetchChat(id, enterpriseUuid)
        .then((fetched) => {
          if (generation.current !== startedIn) return;
          const fields = pending.get(id) ?? { id };
          pending.delete(id);
          if (!fetched) return;
          changeChats((current) => ({ ...current, [id]: merged({ ...current[id], ...fetched }, fields) }));
        })
        .catch((error: unknown) => {
          if (generation.current === startedIn) pending.delete(id);
          console.error("Error fetching chat:", error);
        });
    },
    [changeChats],
  );

  const updateChat = useCallback(
    (change: ChatChange, enterpriseUuid?: string, options?: UpdateChatOptions) => {
      const id = chatIdOf(change.id);
      if (id === null) return;
      if (options?.force && hiddenIds.current.has(id)) changeHiddenIds((ids) => ids.delete(id));
      const known = chatsRef.current[id];
      if (known) {
        changeChats((current) => ({ ...current, [id]: merged(current[id] ?? known, change) }));
        return;
      }
      if (hiddenIds.current.has(id)) return;
      fetchUnknownChat(id, { ...change, id }, enterpriseUuid);
    },
    [changeChats, changeHiddenIds, fetchUnknownChat],
  );

  const updateChats = useCallback(
    (changes: readonly ChatChange[]) => {
      changeChats((current) => {
        const next: Record<string, Chat> = { ...current };
        for (const change of changes) {
          const id = chatIdOf(change.id);
          if (id === null) continue;
          const known = next[id];
          if (known) next[id] = merged(known, change);
          else if (!hiddenIds.current.has(id)) next[id] = merged({ id }, change);
        }
        return next;
      });
    },
    [changeChats],
  );

  const removeChat = useCallback(
    (value: number | string) => {
      const id = chatIdOf(value);
      if (id === null) return;
      changeHiddenIds((ids) => ids.add(id));
      changeChats((current) => without(current, id));
    },
    [changeChats, changeHiddenIds],
  );

  const setChatFavorite = useCallback(
    (value: number | string, isFavorite: boolean) => {
      const id = chatIdOf(value);
      if (id === null) return;
      changeChats((current) => (current[id] ? { ...current, [id]: { ...current[id], is_favorite: isFavorite } } : current));
      const open = currentChatRef.current;
      if (open?.id === id) changeCurrentChat({ ...open, is_favorite: isFavorite });
    },
    [changeChats, changeCurrentChat],
  );

  const clearChatUnread = useCallback(
    (value: number | string) => {
      const id = chatIdOf(value);
      if (id === null) return;
      changeChats((current) =>
        current[id] ? { ...current, [id]: { ...current[id], unread_messages: 0, unread_mentions: 0, manually_unread: false } } : current,
      );
    },
    [changeChats],
  );

  const populateFromList = useCallback(
    (data: unknown) => changeChats(() => Object.fromEntries(chatsOfLists(data).map((chat) => [chat.id, chat]))),
    [changeChats],
  );

  const applyTyping = useCallback((chatId: number | string, user: TypingUser, isTyping: boolean) => {
    const id = chatIdOf(chatId);
    if (id === null) return;
    setTypingByChatId((current) => {
      const others = (current[id] ?? []).filter((typing) => typing.id !== user.id);
      const users = isTyping ? [...others, user] : others;
      return users.length ? { ...current, [id]: users } : without(current, id);
    });
  }, []);

  const totalUnreadMessages = useCallback(() => Object.values(chatsRef.current).reduce((sum, chat) => sum + unreadCountOf(chat), 0), []);

  // Another enterprise: nothing of the previous one's chats is kept.
  useEffect(() => {
    if (previousEnterpriseId.current === enterpriseId) return;
    previousEnterpriseId.current = enterpriseId;
    generation.current += 1;
    pendingFetches.current.clear();
    hiddenIds.current = new Set();
    chatsRef.current = {};
    currentChatRef.current = null;
    setChatsState({});
    setCurrentChatState(null);
    setTypingByChatId({});
    clearStoredChatState();
  }, [enterpriseId]);

  const { data: list } = useQuery(chatListQuery(enterpriseId ?? undefined));
  useEffect(() => {
    if (list) populateFromList(list);
  }, [list, populateFromList]);

  useEffect(() => {
    const refetchList = () => void queryClient.invalidateQueries({ queryKey: queryKeys.chats() });
    const onPermissionUpdated = (event: Event) => {
      const detail = (event as CustomEvent<{ role_environment?: unknown } | null>).detail;
      if (detail?.role_environment === null) refetchList();
    };
    const onPresenceSnapshot = (event: Event) => {
      const members = presenceMembersOf((event as CustomEvent<unknown>).detail);
      if (members.length) changeChats((current) => withStatuses(current, members));
    };
    window.addEventListener(RECONNECTED_EVENT, refetchList);
    window.addEventListener(ENVIRONMENT_PERMISSION_UPDATED_EVENT, onPermissionUpdated);
    window.addEventListener(PRESENCE_SNAPSHOT_EVENT, onPresenceSnapshot);
    return () => {
      window.removeEventListener(RECONNECTED_EVENT, refetchList);
      window.removeEventListener(ENVIRONMENT_PERMISSION_UPDATED_EVENT, onPermissionUpdated);
      window.removeEventListener(PRESENCE_SNAPSHOT_EVENT, onPresenceSnapshot);
    };
  }, [queryClient, changeChats]);

  const value = useMemo<ChatContextValue>(
    () => ({
      chats,
      currentChat,
      setCurrentChat,
      typingByChatId,
      totalUnreadMessages,
      updateChat,
      removeChat,
      setChatFavorite,
      populateFromList,
      updateChats,
      clearChatUnread,
      applyTyping,
    }),
    [
      chats,
      currentChat,
      setCurrentChat,
      typingByChatId,
      totalUnreadMessages,
      updateChat,
      removeChat,
      setChatFavorite,
      populateFromList,
      updateChats,
      clearChatUnread,
      applyTyping,
    ],
  );

  return <ChatContext.Provider value={value}>{children}</ChatContext.Provider>;
}

export function useChatContext(): ChatContextValue {
  const value = useContext(ChatContext);
  if (!value) throw new Error("useChatContext must be used within a ChatProvider");
  return value;
}
