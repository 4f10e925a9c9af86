// Binds the enterprise context's event handlers to the enterprise's four channels.

import { useQueryClient } from "@tanstack/react-query";
import { useMemo } from "react";
import { useEnterpriseContext, type Enterprise } from "./enterpriseContext";
import {
  useBillingEnterpriseChannel,
  useEnterpriseChannel,
  useEnterpriseUserChannel,
  useUserChannel,
} from "../realtime/realtimeClient";
import { enterpriseEventHandlers } from "./enterpriseEvents";

interface EnterpriseRealtimeProps {
  enterprise: Enterprise;
  userId: number;
  isRedirectActive: () => boolean;
  onAccessLost: (suggested: Enterprise | null) => void;
}

export function EnterpriseRealtime({ enterprise, userId, isRedirectActive, onAccessLost }: EnterpriseRealtimeProps) {
  const queryClient = useQueryClient();
  const { updateEnterpriseContext, refreshEnterprise } = useEnterpriseContext();
  const handlers = useMemo(
    () =>
      enterpriseEventHandlers({
        queryClient,
        enterprise: () => enterprise,
        userId,
        updateEnterpriseContext,
        refreshEnterprise,
        onAccessLost,
        isRedirectActive,
      }),
    [queryClient, enterprise, userId, updateEnterpriseContext, refreshEnterprise, onAccessLost, isRedirectActive],
  );

  useEnterpriseChannel(enterprise.id, handlers.enterprise);
  useEnterpriseUserChannel(enterprise.id, userId, handlers.enterpriseUser);
  useBillingEnterpriseChannel(enterprise.id, handlers.billing);
  useUserChannel(userId, handlers.user);
  return null;
}
