// The plan-limit dialog of the application frame: shows the open payload of the
// plan-limit store while the user is signed in; owners may go straight to the plan page.

import type { TFunction } from "i18next";
import { Gauge } from "lucide-react";
import { useSyncExternalStore } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { Button } from "../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from "../kit/ui/dialog";
import { navigateTo } from "../core/navigation";
import { planLimitDialog, type PlanLimitError, type PlanLimitPayload } from "../core/planLimitDialog";
import { useAuth } from "../core/session/AuthProvider";
import { useIsOwner } from "./ownerRole";
import { resourceLabel, usageText } from "./planLabels";

function usePlanLimitPayload(): PlanLimitPayload | null {
  return useSyncExternalStore(planLimitDialog.subscribe, planLimitDialog.getSnapshot, () => null);
}

export function planPagePath(enterpriseUuid: string): string {
  return `/c/${enterpriseUuid}/settings/transactions?subTab=plan`;
}

/** An entry's own message, else its resource with the usage against the limit ("ambientes: 3 de 3"). */
function describeLimit(entry: PlanLimitError, t: TFunction): string {
  if (typeof entry.message === "string" && entry.message) return entry.message;
  const resource = entry.key ?? entry.type ?? "";
  const label = resource ? resourceLabel(t, resource, entry.limit ?? 0) : "";
  if (entry.limit === undefined) return label;
  const usage = usageText(t, entry.usage ?? 0, entry.limit);
  return label ? `${label}: ${usage}` : usage;
}

export function PlanLimitDialog() {
  const { t } = useTranslation();
  const payload = usePlanLimitPayload();
  const { isAuthenticated } = useAuth();
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid;
  const isOwner = useIsOwner();
  if (!payload || !isAuthenticated) return null;

  const lines = payload.errors.length ? payload.errors.map((entry) => describeLimit(entry, t)) : [payload.message];
  const upgrade = () => {
    planLimitDialog.close();
    if (enterpriseUuid) navigateTo(planPagePath(enterpriseUuid));
  };

  return (
    <Dialog open onOpenChange={(open) => (open ? undefined : planLimitDialog.close())}>
      <DialogContent showCloseButton={false}>
        <DialogHeader>
          <DialogTitle>{t("limit_exceeded_title", "Limite do plano atingido")}</DialogTitle>
          <DialogDescription>{t("limit_exceeded_sub", "Faça o upgrade para continuar criando.")}</DialogDescription>
        </DialogHeader>
        <section aria-labelledby="plan-limit-resources" className="rounded-xl border bg-muted/40 p-4 text-sm">
          <h3 id="plan-limit-resources" className="flex items-center gap-2 font-medium">
            <Gauge className="size-4 text-destructive" aria-hidden />
            {t("plan_modal_resource_limit_section", "Limite de Recursos")}
          </h3>
          <p className="mt-1 text-muted-foreground">Esta ação ultrapassa o plano atual.</p>
          <ul className="mt-2 list-disc space-y-1 pl-5">
            {lines.map((line, index) => (
              <li key={index}>{line}</li>
            ))}
          </ul>
        </section>
        {isOwner && enterpriseUuid && (
          <p className="text-sm font-medium">{t("upgrade_instant_access", "Libere acessos instantaneamente!")}</p>
        )}
        <DialogFooter>
          <Button variant="outline" onClick={() => planLimitDialog.close()}>
            {t("close_text", "Fechar")}
          </Button>
          {isOwner && enterpriseUuid && <Button onClick={upgrade}>{t("upgrade_plan", "Fazer Upgrade")}</Button>}
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
