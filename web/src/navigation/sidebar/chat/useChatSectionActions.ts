// What the sidebar's chat sections change: the saved order of a section, hiding a chat
// and showing it again, and the favourite flag, each kept in step in the chat provider
// and in the cached chat-list answer (which the provider is filled from).

import { useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import type { Chat } from "../../../chat/chat";
import { saveChatsStyle, toggleChatListing, type ChatListData } from "../../../chat/chatApi";
import { chatKeys } from "../../../chat/chatKeys";
import { useChatContext } from "../../../chat/ChatProvider";
import { useToggleChatFavorite } from "../../../chat/useToggleChatFavorite";
import { useOptionalEnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { queryKeys } from "../../../core/query/queryKeys";
import { toast } from "../../../kit/toast";
import { withFavoriteFlag, withSectionOrder, withoutChat, type SectionId } from "./chatSectionRules";

export interface ChatSectionActions {
  saveOrder: (section: SectionId, order: readonly number[]) => void;
  /** Toggles a chat's place in the sidebar: a hidden chat leaves it, a shown one comes back. */
  toggleListing: (chat: Chat) => Promise<void>;
  /** Shows a hidden chat; true once it is in the sidebar, false (silently) when that failed. */
  showHidden: (chat: Chat) => Promise<boolean>;
  setFavorite: (chat: Chat, value: boolean) => void;
}

export function useChatSectionActions(): ChatSectionActions {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const { updateChat, removeChat } = useChatContext();
  const toggleFavorite = useToggleChatFavorite();
  const enterprise = useOptionalEnterpriseContext()?.enterprise;
  const enterpriseId = enterprise?.id ?? 0;
  const enterpriseUuid = enterprise?.uuid;

  const changeList = useCallback(
    (change: (data: ChatListData) => ChatListData) =>
      queryClient.setQueryData<ChatListData>(queryKeys.chats(enterpriseId), (data) => (data ? change(data) : data)),
    [queryClient, enterpriseId],
  );
  const refreshDirectories = useCallback(() => void queryClient.invalidateQueries({ queryKey: chatKeys.directories(enterpriseId) }), [queryClient, enterpriseId]);
  const putBack = useCallback((chat: Chat) => updateChat(chat, enterpriseUuid, { force: true }), [updateChat, enterpriseUuid]);

  const saveOrder = useCallback(
    (section: SectionId, order: readonly number[]) => {
      const list = queryClient.getQueryData<ChatListData>(queryKeys.chats(enterpriseId));
      const style = withSectionOrder(list?.chats_style, section, order);
      changeList((data) => ({ ...data, chats_style: style }));
      saveChatsStyle(style)
        .then((saved) => {
          if (saved) changeList((data) => ({ ...data, chats_style: saved }));
        })
        .catch(() => toast.error(t("chat_page.sidebar.errors.save_order", "Erro ao salvar ordenação")));
    },
    [queryClient, enterpriseId, changeList, t],
  );

  const toggleListing = useCallback(
    async (chat: Chat) => {
      try {
        if (await toggleChatListing(chat.id)) {
          removeChat(chat.id);
          changeList((data) => withoutChat(data, chat.id));
        } else {
          putBack(chat);
        }
        refreshDirectories();
      } catch {
        toast.error(t("chat_page.sidebar.errors.hide_chat", "Erro ao ocultar conversa"));
      }
    },
    [removeChat, changeList, putBack, refreshDirectories, t],
  );

  const showHidden = useCallback(
    async (chat: Chat) => {
      try {
        // "hidden" means the chat had been visible: the second toggle shows it.
        if ((await toggleChatListing(chat.id)) && (await toggleChatListing(chat.id))) return false;
        putBack(chat);
        return true;
      } catch {
        return false;
      } finally {
        refreshDirectories();
      }
    },
    [putBack, refreshDirectories],
  );

  const setFavorite = useCallback(
    (chat: Chat, value: boolean) => {
      const isFavorite = chat.is_favorite === true;
      if (isFavorite === value) return;
      changeList((data) => withFavoriteFlag(data, chat.id, value));
      toggleFavorite.mutate({ chatId: chat.id, isFavorite }, { onError: () => changeList((data) => withFavoriteFlag(data, chat.id, isFavorite)) });
    },
    [changeList, toggleFavorite],
  );

  return { saveOrder, toggleListing, showHidden, setFavorite };
}
