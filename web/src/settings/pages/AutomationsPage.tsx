import { useTranslation } from "../../kit/hooks/useTranslation";
import { PageShell } from "../../kit/page/PageShell";

export default function AutomationsPage() {
  const { t } = useTranslation();
  const title = t("automations_text", "Automações");
  return <PageShell title={title} documentTitle={title} hideSearch />;
}
