// Wraps the administration addresses of an enterprise: waits for a fresh answer on the
// user's role, and sends members back to the enterprise's home with a notice.

import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useRef } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { Navigate, Outlet, useLocation } from "react-router";
import { useEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { queryKeys } from "../core/query/queryKeys";
import { toast } from "../kit/toast";
import { useRole } from "../core/enterprise/useRole";

export function RoleGuard() {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const { enterprise, isEnterpriseLoading } = useEnterpriseContext();
  const { pathname } = useLocation();
  const { isLoading, isError, isFetchedAfterMount, role, isMember } = useRole(enterprise?.id);
  const lastRefused = useRef<string | null>(null);
  const enterpriseId = enterprise?.id;
  const refusal = enterprise && isMember ? `${enterprise.uuid} ${pathname}` : null;

  useEffect(() => {
    if (enterpriseId !== undefined) void queryClient.invalidateQueries({ queryKey: queryKeys.role(String(enterpriseId)) });
  }, [queryClient, enterpriseId]);

  useEffect(() => {
    if (refusal === null || !isFetchedAfterMount || lastRefused.current === refusal) return;
    lastRefused.current = refusal;
    toast.error(t("you_dont_have_permission", "Você não tem permissão."), { id: `role-refused ${refusal}` });
  }, [refusal, isFetchedAfterMount, t]);

  if (!enterprise || isEnterpriseLoading || isLoading || !isFetchedAfterMount) return null;
  const home = `/c/${enterprise.uuid}`;
  if (isError && role === null) return <Navigate to={home} replace />;
  if (isMember) return <Navigate to={home} replace />;
  return <Outlet />;
}
