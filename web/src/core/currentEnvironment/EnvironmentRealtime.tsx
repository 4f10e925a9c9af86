// Binds the environment provider's handlers, and those the areas add, to the environment's channel.

import { useQueryClient } from "@tanstack/react-query";
import { useMemo } from "react";
import { useNavigate } from "react-router";
import { asChannelHandlers, withAreaHandlers } from "../realtime/channelRegistry";
import { useEnvironmentChannel } from "../realtime/realtimeClient";
import type { Environment } from "./environment";
import { environmentChannelHandlers } from "./environmentEvents";

interface EnvironmentRealtimeProps {
  enterpriseId: number | null;
  enterpriseUuid: string | null;
  environment: Environment | null;
  userId: number | null;
  refreshEnvironment: () => Promise<void>;
}

export function EnvironmentRealtime({ enterpriseId, enterpriseUuid, environment, userId, refreshEnvironment }: EnvironmentRealtimeProps) {
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  const handlers = useMemo(() => {
    const own = environmentChannelHandlers({
      queryClient,
      environment: () => environment,
      userId: () => userId,
      refreshEnvironment,
      leaveEnvironment: () => navigate(`/c/${enterpriseUuid ?? ""}`),
    });
    const invalidateTrash = () => void queryClient.invalidateQueries({ queryKey: ["trash", enterpriseUuid] });
    return asChannelHandlers(withAreaHandlers("environment", own, { queryClient, userId, invalidateTrash }));
  }, [queryClient, environment, userId, refreshEnvironment, navigate, enterpriseUuid]);
  useEnvironmentChannel(enterpriseId, environment?.id, handlers);
  return null;
}
