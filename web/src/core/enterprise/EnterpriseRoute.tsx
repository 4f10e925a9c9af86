// The route element of "/c/:enterprise_id": opens the enterprise named in the address,
// switching the server's current enterprise with it, and falls back to another one
// when it cannot be opened. A newer address cancels the run of an older one.

import { useQueryClient } from "@tanstack/react-query";
import { useEffect, type ReactNode } from "react";
import { Outlet, useNavigate, useParams } from "react-router";
import { useEnterpriseContext, type Enterprise } from "./enterpriseContext";
import { prefetchUserLanguage } from "../i18n/languageQuery";
import { translate } from "../i18n/translate";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { EnterpriseSkeleton } from "../../kit/feedback/skeletons";
import { useAuth } from "../session/AuthProvider";
import { removeSession } from "../../kit/storage";
import { toast } from "../../kit/toast";
import { failureStatus } from "../http/httpFailure";
import { loadEnterprise, switchEnterprise } from "./enterpriseApi";
import { SELECTED_ENTERPRISE_KEY } from "./EnterpriseContextProvider";
import { findFallbackEnterprise } from "./fallbackEnterprise";

const UNAVAILABLE = new Set([403, 404, 422]);

function showUnavailable(): void {
  toast.error(translate("invalid_enterprise_url_unavailable", "O link da empresa é inválido e não está disponível."));
}

export function EnterpriseRoute({ children }: { children?: ReactNode }) {
  const { enterprise_id: requested } = useParams();
  const { isAuthenticated, generation } = useAuth();
  const context = useEnterpriseContext();
  const contextRef = useAsRef(context);
  const navigate = useNavigate();
  const navigateRef = useAsRef(navigate);
  const queryClient = useQueryClient();

  useEffect(() => {
    if (!isAuthenticated || !requested) return;
    const { enterprise: current, setIsEnterpriseLoading } = contextRef.current;
    if (current?.uuid === requested) {
      setIsEnterpriseLoading(false);
      return;
    }
    let cancelled = false;
    const run = async () => {
      setIsEnterpriseLoading(true);
      try {
        await open(requested, current, () => cancelled);
      } catch (error) {
        if (!cancelled) await fallBack(requested, current, failureStatus(error), () => cancelled);
      } finally {
        if (!cancelled) contextRef.current.setIsEnterpriseLoading(false);
      }
    };

    const open = async (uuid: string, from: Enterprise | null, isCancelled: () => boolean) => {
      const loaded = await loadEnterprise(uuid);
      if (isCancelled()) return;
      const visible = from !== null && from.id !== loaded.id;
      if (loaded.id !== from?.id) {
        await switchEnterprise(loaded.id);
        if (isCancelled()) return;
      }
      contextRef.current.applyEnterpriseState(loaded);
      prefetchUserLanguage(queryClient, generation);
      if (visible) contextRef.current.triggerEnterpriseSwitchSplash({ from, to: loaded });
    };

    const fallBack = async (uuid: string, from: Enterprise | null, status: number | undefined, isCancelled: () => boolean) => {
      const unavailable = status !== undefined && UNAVAILABLE.has(status);
      const fallback = await findFallbackEnterprise({ exclude: uuid, preferServer: status === 403 });
      if (isCancelled()) return;
      if (fallback) {
        if (fallback.id !== from?.id) {
          await switchEnterprise(fallback.id).catch(() => undefined);
          if (isCancelled()) return;
        }
        contextRef.current.applyEnterpriseState(fallback);
        prefetchUserLanguage(queryClient, generation);
        if (unavailable) showUnavailable();
        navigateRef.current(`/c/${fallback.uuid}`, { replace: true });
        return;
      }
      if (unavailable) showUnavailable();
      contextRef.current.setEnterprise(null);
      removeSession(SELECTED_ENTERPRISE_KEY);
      navigateRef.current(status === 404 || status === 422 ? "/onboarding" : "/", { replace: true });
    };

    void run();
    return () => {
      cancelled = true;
    };
  }, [requested, isAuthenticated, generation, contextRef, navigateRef, queryClient]);

  if (context.isEnterpriseLoading || context.enterprise?.uuid !== requested) return <EnterpriseSkeleton />;
  return children ?? <Outlet />;
}
