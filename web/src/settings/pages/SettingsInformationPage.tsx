import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { Avatar } from "../../kit/avatar/Avatar";
import { PlanBadge } from "../PlanBadge";
import { planNameOf } from "../planNames";
import { SettingsSection } from "../SettingsSection";

function planSlugOf(plan: unknown): string | null {
  const slug = typeof plan === "object" && plan !== null ? (plan as { slug?: unknown }).slug : undefined;
  return typeof slug === "string" ? slug : null;
}

export default function SettingsInformationPage() {
  const { t } = useTranslation();
  const { enterprise } = useEnterpriseContext();
  return (
    <SettingsSection title={t("general_information", "Informações gerais")} description={t("general_settings_description", "Gerencie as informações principais da empresa.")}>
      {enterprise && (
        <dl className="grid max-w-xl grid-cols-[auto_1fr] items-center gap-x-6 gap-y-3 text-sm">
          <dt className="text-muted-foreground">{t("company_name", "Nome da empresa")}</dt>
          <dd className="flex items-center gap-2">
            <Avatar person={enterprise} size="sm" showTooltip={false} mergeMember={false} />
            <span className="font-medium">{enterprise.name}</span>
          </dd>
          <dt className="text-muted-foreground">{t("actual_plan", "Plano atual")}</dt>
          <dd>
            <PlanBadge name={planNameOf(enterprise.plan)} slug={planSlugOf(enterprise.plan)} />
          </dd>
        </dl>
      )}
    </SettingsSection>
  );
}
