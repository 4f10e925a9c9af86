// The notification preference queries and mutations: the record, the chats' levels page by
// page, saving a part of the record, the reminder's snooze and a chat's level.

import { infiniteQueryOptions, queryOptions, useInfiniteQuery, useMutation, useQuery, useQueryClient, type InfiniteData } from "@tanstack/react-query";
import { useOptionalEnterpriseContext } from "../enterprise/enterpriseContext";
import { apiClient } from "../http/clients";
import { apiPath } from "../http/apiPath";
import { queryKeys } from "../query/queryKeys";
import {
  fetchUserPreferences,
  saveNotificationPreferences,
  snoozePreferencesReminder,
  type DoNotDisturb,
  type NotificationLevel,
  type NotificationPreferences,
} from "../session/notificationPreferences";
import { isRecord } from "../../kit/isRecord";

const FIVE_MINUTES = 300_000;
const CHANNELS_PER_PAGE = 20;

export interface NotificationChannel {
  id: number;
  notification_level: NotificationLevel;
  [field: string]: unknown;
}

export interface NotificationChannelsPage {
  data: NotificationChannel[];
  meta: { current_page: number; last_page: number; per_page: number; total: number };
}

export type NotificationPreferencesChange = Partial<Omit<NotificationPreferences, "dnd">> & { dnd?: Partial<DoNotDisturb> };

export const notificationPreferencesQuery = (enterpriseId: number | undefined) =>
  queryOptions({
    queryKey: queryKeys.notificationPreferences(),
    queryFn: async () => ({ notifications: (await fetchUserPreferences()).notifications }),
    enabled: enterpriseId !== undefined,
    staleTime: FIVE_MINUTES,
  });

export function useNotificationPreferences() {
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  return useQuery({ ...notificationPreferencesQuery(enterpriseId), select: (record) => record.notifications });
}

/** The answer's channels as a page; none is an empty last page. */
export function readChannelsPage(channels: unknown, page: number): NotificationChannelsPage {
  if (!isRecord(channels) || !Array.isArray(channels.data)) {
    return { data: [], meta: { current_page: page, last_page: 1, per_page: CHANNELS_PER_PAGE, total: 0 } };
  }
  const meta = isRecord(channels.meta) ? channels.meta : {};
  const number = (value: unknown, fallback: number) => (typeof value === "number" && Number.isFinite(value) ? value : fallback);
  return {
    data: channels.data.filter((entry): entry is NotificationChannel => isRecord(entry) && typeof entry.id === "number"),
    meta: {
      current_page: number(meta.current_page, page),
      last_page: number(meta.last_page, 1),
      per_page: number(meta.per_page, CHANNELS_PER_PAGE),
      total: number(meta.total, channels.data.length),
    },
  };
}

export const notificationChannelsQuery = () =>
  infiniteQueryOptions({
    queryKey: queryKeys.notificationChannels(),
    queryFn: async ({ pageParam }) =>
      readChannelsPage((await fetchUserPreferences({ page: pageParam, perPage: CHANNELS_PER_PAGE })).channels, pageParam),
    initialPageParam: 1,
    getNextPageParam: ({ meta }) => (meta.current_page < meta.last_page ? meta.current_page + 1 : undefined),
    staleTime: FIVE_MINUTES,
  });

export function useNotificationChannels() {
  return useInfiniteQuery(notificationChannelsQuery());
}

/** The cached record with the change: each field replaced, the schedule's fields one by one. */
function merged(record: NotificationPreferences, change: NotificationPreferencesChange): NotificationPreferences {
  return { ...record, ...change, dnd: { ...record.dnd, ...change.dnd } } as NotificationPreferences;
}

export function useSaveNotificationPreferences() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (change: NotificationPreferencesChange) => saveNotificationPreferences(change as Partial<NotificationPreferences>),
    onSuccess: (_data, change) =>
      queryClient.setQueryData<{ notifications: NotificationPreferences }>(queryKeys.notificationPreferences(), (cached) =>
        cached ? { notifications: merged(cached.notifications, change) } : cached,
      ),
  });
}

export function useSnoozeNotificationReminder() {
  return useMutation({ mutationFn: snoozePreferencesReminder });
}

/** PUT /chats/{id}/notification-level. */
export async function setChatNotificationLevel(chatId: number, level: NotificationLevel): Promise<void> {
  await apiClient.put(apiPath`/chats/${chatId}/notification-level`, { level });
}

export interface ChatLevelChange {
  chatId: number;
  level: NotificationLevel;
}

type ChannelPages = InfiniteData<NotificationChannelsPage>;

export function useSetChatNotificationLevel() {
  const queryClient = useQueryClient();
  const key = queryKeys.notificationChannels();
  return useMutation({
    mutationFn: ({ chatId, level }: ChatLevelChange) => setChatNotificationLevel(chatId, level),
    onMutate: async ({ chatId, level }) => {
      await queryClient.cancelQueries({ queryKey: key });
      const previous = queryClient.getQueryData<ChannelPages>(key);
      queryClient.setQueryData<ChannelPages>(key, (cached) =>
        cached && {
          ...cached,
          pages: cached.pages.map((page) => ({
            ...page,
            data: page.data.map((chat) => (chat.id === chatId ? { ...chat, notification_level: level } : chat)),
          })),
        },
      );
      return { previous };
    },
    onError: (_error, _change, context) => {
      if (context) queryClient.setQueryData(key, context.previous);
    },
  });
}
