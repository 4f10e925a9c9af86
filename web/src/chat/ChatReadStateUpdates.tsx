// The chats' read state from the signed-in user's channel, merged into the chat list.
// The rest of that channel's events belong to the frame's user-channel binding.

import { useMemo } from "react";
import type { ChannelHandlers } from "../core/realtime/channelHooks";
import { useFrameUserChannelHandlers } from "../core/realtime/frameUserChannel";
import { useUserChannel } from "../core/realtime/realtimeClient";
import { useAuth } from "../core/session/AuthProvider";
import { useChatContext } from "./ChatProvider";

const READ_STATE_EVENTS = ["chat.user.readed", "chat.unread.updated"] as const;

export function ChatReadStateUpdates() {
  const { user } = useAuth();
  const { updateChat } = useChatContext();
  const frameHandlers = useFrameUserChannelHandlers(updateChat);
  const handlers = useMemo<ChannelHandlers>(
    () => Object.fromEntries(READ_STATE_EVENTS.map((event) => [event, frameHandlers[event]])),
    [frameHandlers],
  );
  useUserChannel(user?.id, handlers);
  return null;
}
