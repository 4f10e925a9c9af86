import { useTranslation } from "../../kit/hooks/useTranslation";
import { Spinner } from "../../kit/ui/spinner";
import { readLimitEntry, usePlanDetail, type PlanLimitEntry } from "../planDetail";
import { resourceLabel, usageText } from "../planLabels";
import { SettingsSection } from "../SettingsSection";

function LimitRow({ entry }: { entry: PlanLimitEntry }) {
  const { t } = useTranslation();
  const { limit, usage } = readLimitEntry(entry);
  const label = resourceLabel(t, entry.key, limit ?? usage);
  return (
    <li className="flex items-center justify-between gap-4 py-2 text-sm">
      <span>{label}</span>
      <span className="flex items-center gap-2 tabular-nums">
        {limit === null ? `${usage} / ${t("unlimited_text", "Ilimitado")}` : usageText(t, usage, limit)}
        {limit !== null && usage >= limit && (
          <span className="rounded-full bg-destructive/10 px-2 py-0.5 text-xs font-medium text-destructive">
            {t("consumption_page_limit_reached_badge", "Limite atingido")}
          </span>
        )}
      </span>
    </li>
  );
}

export default function SettingsConsumptionPage() {
  const { t } = useTranslation();
  const detail = usePlanDetail();
  const limits = detail.data?.limits ?? [];
  return (
    <SettingsSection title={t("consumption_page_title", "Consumo")}>
      <h3 className="text-sm font-medium">{t("consumption_page_limits_heading", "Limites do plano")}</h3>
      {detail.isLoading ? (
        <Spinner />
      ) : (
        <ul className="flex max-w-2xl flex-col divide-y">
          {limits.map((entry) => (
            <LimitRow key={entry.key} entry={entry} />
          ))}
        </ul>
      )}
    </SettingsSection>
  );
}
