// Query options and hooks of the chat data other parts of the page read.

import {
  infiniteQueryOptions,
  queryOptions,
  useInfiniteQuery,
  useQuery,
  type QueryClient,
} from "@tanstack/react-query";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { queryKeys } from "../core/query/queryKeys";
import {
  fetchChatList,
  fetchChatMessages,
  fetchDirectories,
  fetchEnterpriseUsers,
  fetchEnvironmentChat,
  fetchMentionableUsers,
  type ChatMessagesPage,
  type EnterpriseUsers,
} from "./chatApi";
import { chatKeys } from "./chatKeys";

const MINUTE = 60_000;

export const chatListQuery = (enterpriseId: number | undefined) =>
  queryOptions({
    queryKey: queryKeys.chats(enterpriseId ?? 0),
    queryFn: fetchChatList,
    enabled: enterpriseId !== undefined,
    // react-query pauses the interval while the page is hidden.
    refetchInterval: MINUTE,
  });

export const directoriesQuery = (enterpriseId: number | undefined) =>
  queryOptions({
    queryKey: chatKeys.directories(enterpriseId ?? 0),
    queryFn: fetchDirectories,
    enabled: enterpriseId !== undefined,
  });

function nextPageOf(page: ChatMessagesPage): number | undefined {
  const paginate = page.data?.paginate;
  const current = paginate?.current_page ?? 1;
  const last = paginate?.last_page ?? 1;
  return current < last ? current + 1 : undefined;
}

/** A chat's messages, newest page first; each page holds its messages oldest first. */
export const chatMessagesQuery = (chatId: number) =>
  infiniteQueryOptions({
    queryKey: queryKeys.chatMessages(chatId),
    queryFn: ({ pageParam }) => fetchChatMessages(chatId, pageParam),
    initialPageParam: 1,
    getNextPageParam: nextPageOf,
  });

export const mentionableUsersQuery = (environmentId: number | string | null | undefined) =>
  queryOptions({
    queryKey: chatKeys.mentionableUsers(environmentId ?? 0),
    queryFn: () => fetchMentionableUsers(environmentId ?? 0),
    enabled: environmentId !== null && environmentId !== undefined && environmentId !== "",
    staleTime: MINUTE,
  });

export const enterpriseUsersQuery = (enterpriseId: number | string | null | undefined) =>
  queryOptions({
    queryKey: chatKeys.enterpriseUsers(enterpriseId ?? 0),
    queryFn: () => fetchEnterpriseUsers(enterpriseId ?? 0),
    enabled: enterpriseId !== null && enterpriseId !== undefined && enterpriseId !== "",
    staleTime: MINUTE,
  });

/** The chat of an environment, or null when it has none. */
export const environmentChatQuery = (environmentId: number | string | null | undefined) =>
  queryOptions({
    queryKey: chatKeys.environmentChat(environmentId ?? 0),
    queryFn: () => fetchEnvironmentChat(environmentId ?? 0),
    enabled: environmentId !== null && environmentId !== undefined && environmentId !== "",
  });

function useCurrentEnterpriseId(): number | undefined {
  return useOptionalEnterpriseContext()?.enterprise?.id ?? undefined;
}

export function useChatList() {
  return useQuery(chatListQuery(useCurrentEnterpriseId()));
}

export function useDirectories() {
  return useQuery(directoriesQuery(useCurrentEnterpriseId()));
}

export function useChatMessages(chatId: number) {
  return useInfiniteQuery(chatMessagesQuery(chatId));
}

export function prefetchChatMessages(queryClient: QueryClient, chatId: number): Promise<void> {
  return queryClient.prefetchInfiniteQuery(chatMessagesQuery(chatId));
}

export function useMentionableUsers(environmentId: number | string | null | undefined) {
  return useQuery(mentionableUsersQuery(environmentId));
}

export function useEnterpriseUsers(enterpriseId: number | string | null | undefined) {
  return useQuery(enterpriseUsersQuery(enterpriseId));
}

/** The variant that selects only the members. */
export function useEnterpriseMembers(enterpriseId: number | string | null | undefined) {
  return useQuery({ ...enterpriseUsersQuery(enterpriseId), select: (answer: EnterpriseUsers) => answer.users });
}

export function useEnvironmentChat(environmentId: number | string | null | undefined) {
  return useQuery(environmentChatQuery(environmentId));
}
