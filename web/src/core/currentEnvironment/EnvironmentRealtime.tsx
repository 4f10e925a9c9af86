// Binds the environment provider's handlers, and those the areas add, to the environment's channel.

import { useQueryClient } from "@tanstack/react-query";
import { useMemo } from "react";
import { useNavigate } from "react-router";
import { useRole } from "../enterprise/useRole";
import { asChannelHandlers, withAreaHandlers, type ChannelUser } from "../realtime/channelRegistry";
import { useEnvironmentChannel } from "../realtime/realtimeClient";
import type { User } from "../session/user";
import type { Environment } from "./environment";
import { environmentChannelHandlers, isPlainMember } from "./environmentEvents";

interface EnvironmentRealtimeProps {
  enterpriseId: number | null;
  enterpriseUuid: string | null;
  environment: Environment | null;
  user: User | null;
  refreshEnvironment: () => Promise<void>;
}

function channelUser(user: User | null): ChannelUser | null {
  if (!user) return null;
  const { id, name, profile_photo_path, color, icon_color, letter } = user;
  return { id, name, profile_photo_path, color, icon_color, letter };
}

export function EnvironmentRealtime({ enterpriseId, enterpriseUuid, environment, user, refreshEnvironment }: EnvironmentRealtimeProps) {
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  const { isAdmin, isManager } = useRole(enterpriseId);
  const userId = user?.id ?? null;
  const currentUser = useMemo(() => channelUser(user), [user]);
  const isMember = isPlainMember(environment?.user_permission?.role_environment, { isAdmin, isManager });
  const handlers = useMemo(() => {
    const own = environmentChannelHandlers({
      queryClient,
      environment: () => environment,
      userId: () => userId,
      refreshEnvironment,
      leaveEnvironment: () => navigate(`/c/${enterpriseUuid ?? ""}`),
    });
    const invalidateTrash = () => void queryClient.invalidateQueries({ queryKey: ["trash", enterpriseUuid] });
    return asChannelHandlers(withAreaHandlers("environment", own, { queryClient, userId, invalidateTrash, currentUser, isMember }));
  }, [queryClient, environment, userId, refreshEnvironment, navigate, enterpriseUuid, currentUser, isMember]);
  useEnvironmentChannel(enterpriseId, environment?.id, handlers);
  return null;
}
