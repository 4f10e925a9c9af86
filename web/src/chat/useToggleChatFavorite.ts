// The favourite toggle of a chat: the provider shows the new flag at once and gets the
// old one back when the server refuses.

import { useMutation } from "@tanstack/react-query";
import { toggleChatFavorite } from "./chatApi";
import { useChatContext } from "./ChatProvider";

export interface FavoriteToggle {
  chatId: number;
  /** The flag before the toggle. */
  isFavorite: boolean;
}

export function useToggleChatFavorite() {
  const { setChatFavorite } = useChatContext();
  return useMutation({
    mutationFn: ({ chatId }: FavoriteToggle) => toggleChatFavorite(chatId),
    onMutate: ({ chatId, isFavorite }) => setChatFavorite(chatId, !isFavorite),
    onError: (_error, { chatId, isFavorite }) => setChatFavorite(chatId, isFavorite),
  });
}
