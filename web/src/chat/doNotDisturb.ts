// The do-not-disturb switch of the profile menu and page: the user's manual flag or the
// schedule, and the switch that shows the new flag at once, holds it for five seconds
// against presence updates still carrying the old one, and rolls back on failure.

import { useQuery } from "@tanstack/react-query";
import { useCallback, useRef } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { useAsRef } from "../kit/hooks/useAsRef";
import { useMinuteTick } from "../kit/hooks/useMinuteTick";
import { holdDoNotDisturb } from "../core/presence/doNotDisturbOverride";
import { isDndScheduleActive } from "../core/presence/doNotDisturbSchedule";
import { setDoNotDisturb } from "../core/presence/presenceApi";
import { useAuth } from "../core/session/AuthProvider";
import { notificationPreferencesQuery } from "../core/notifications/preferences";
import { toast } from "../kit/toast";

export interface DoNotDisturbControl {
  /** The manual flag, or the schedule when it covers now. */
  effectiveDnd: boolean;
  isScheduledActive: boolean;
  /** Ignored while a switch is still on its way. */
  toggle: (value: boolean) => Promise<void>;
}

export function useDoNotDisturbControl(): DoNotDisturbControl {
  const { t } = useTranslation();
  const { user, updateUserContext } = useAuth();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const { data: preferences } = useQuery(notificationPreferencesQuery(enterpriseId));
  const minute = useMinuteTick();
  const latestUser = useAsRef(user);
  const running = useRef(false);

  const isScheduledActive = isDndScheduleActive(preferences?.notifications.dnd, new Date(minute));

  const toggle = useCallback(
    async (value: boolean) => {
      const current = latestUser.current;
      if (running.current || !current) return;
      running.current = true;
      const previous = current.dnd === true;
      holdDoNotDisturb(value);
      updateUserContext({ ...current, dnd: value });
      try {
        await setDoNotDisturb(value);
        toast.success(value ? t("dnd_activated", "Não Perturbe ativado") : t("dnd_deactivated", "Não Perturbe desativado"));
      } catch {
        holdDoNotDisturb(previous);
        updateUserContext({ ...(latestUser.current ?? current), dnd: previous });
        toast.error(t("error_updating_status", "Erro ao atualizar status"));
      } finally {
        running.current = false;
      }
    },
    [latestUser, updateUserContext, t],
  );

  return { effectiveDnd: user?.dnd === true || isScheduledActive, isScheduledActive, toggle };
}

type ViewTransitionDocument = Document & { startViewTransition?: (change: () => void) => unknown };

/** Runs a visible change inside a view transition, unless the browser has none or reduced motion is asked for. */
export function runWithViewTransition(change: () => void): void {
  const start = (document as ViewTransitionDocument).startViewTransition;
  const reduced = typeof window.matchMedia === "function" && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
  if (typeof start !== "function" || reduced) change();
  else start.call(document, change);
}
