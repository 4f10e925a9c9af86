import { useTranslation } from "../../kit/hooks/useTranslation";
import { PageShell } from "../../kit/page/PageShell";

export default function RecoverEnterprisePage() {
  const { t } = useTranslation();
  const title = t("restore_company", "Restaurar empresa");
  return (
    <PageShell title={title} documentTitle={title} hideSearch>
      <p className="px-4 text-sm text-muted-foreground md:px-6">{t("restore_company_description", "A empresa e seus dados voltarão a ficar disponíveis.")}</p>
    </PageShell>
  );
}
