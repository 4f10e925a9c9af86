import { useTranslation } from "../../kit/hooks/useTranslation";
import { Spinner } from "../../kit/ui/spinner";
import { PlanBadge } from "../PlanBadge";
import { usePlanDetail } from "../planDetail";
import { SettingsSection } from "../SettingsSection";

export default function SettingsTransactionsPage() {
  const { t } = useTranslation();
  const detail = usePlanDetail();
  const plan = detail.data?.plan;
  return (
    <SettingsSection title={t("transactions_text", "Transações")}>
      <div id="plan" className="flex items-center gap-3 text-sm">
        <span className="text-muted-foreground">{t("actual_plan", "Plano atual")}</span>
        {detail.isLoading ? <Spinner /> : <PlanBadge name={plan?.name ?? ""} slug={plan?.slug} />}
      </div>
    </SettingsSection>
  );
}
