// Binds the environment provider's handlers to the environment's channel.

import { useQueryClient } from "@tanstack/react-query";
import { useMemo } from "react";
import { useNavigate } from "react-router";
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
  const handlers = useMemo(
    () =>
      environmentChannelHandlers({
        queryClient,
        environment: () => environment,
        userId: () => userId,
        refreshEnvironment,
        leaveEnvironment: () => navigate(`/c/${enterpriseUuid ?? ""}`),
      }),
    [queryClient, environment, userId, refreshEnvironment, navigate, enterpriseUuid],
  );
  useEnvironmentChannel(enterpriseId, environment?.id, handlers);
  return null;
}
