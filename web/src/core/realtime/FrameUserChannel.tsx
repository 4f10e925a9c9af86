// Binds the application frame's handlers to the signed-in user's channel.

import { useAuth } from "../session/AuthProvider";
import { useFrameUserChannelHandlers, type ChatReadStateUpdate } from "./frameUserChannel";
import { useUserChannel } from "./realtimeClient";

export function FrameUserChannel({ updateChat }: { updateChat?: ChatReadStateUpdate }) {
  const { user } = useAuth();
  useUserChannel(user?.id, useFrameUserChannelHandlers(updateChat));
  return null;
}
