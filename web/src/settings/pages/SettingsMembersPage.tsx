import { useTranslation } from "react-i18next";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { MemberRow } from "../../kit/avatar/MemberRow";
import { Spinner } from "../../kit/ui/spinner";
import { useEnterpriseMembers } from "../../core/enterprise/enterpriseQueries";
import { roleLabel } from "../roleLabel";
import { SettingsSection } from "../SettingsSection";

export default function SettingsMembersPage() {
  const { t } = useTranslation();
  const { enterprise } = useEnterpriseContext();
  const members = useEnterpriseMembers(enterprise?.id);
  const list = members.data ?? [];
  return (
    <SettingsSection title={t("members_text", "Membros")}>
      {members.isLoading ? (
        <Spinner />
      ) : list.length === 0 ? (
        <p className="text-sm text-muted-foreground">{t("no_members_found", "Nenhum membro encontrado")}</p>
      ) : (
        <ul aria-label={t("list_of_members", "Lista de membros")} className="flex max-w-2xl flex-col divide-y">
          {list.map((member) => (
            <li key={member.user.id} className="py-2">
              <MemberRow member={member.user}>
                <span className="text-xs text-muted-foreground">{roleLabel(member.role, t)}</span>
              </MemberRow>
            </li>
          ))}
        </ul>
      )}
    </SettingsSection>
  );
}
