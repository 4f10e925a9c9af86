import { UserPlus } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useRole } from "../../core/enterprise/useRole";
import { MemberRow } from "../../kit/avatar/MemberRow";
import { Button } from "../../kit/ui/button";
import { Spinner } from "../../kit/ui/spinner";
import { useEnterpriseMembers } from "../../core/enterprise/enterpriseQueries";
import { InviteMembers } from "../InviteMembers";
import { roleLabel } from "../roleLabel";
import { SettingsSection } from "../SettingsSection";

export default function SettingsMembersPage() {
  const { t } = useTranslation();
  const { enterprise } = useEnterpriseContext();
  const members = useEnterpriseMembers(enterprise?.id);
  const { isOwner, isManager } = useRole(enterprise?.id);
  const [inviting, setInviting] = useState(false);
  const list = members.data ?? [];
  return (
    <SettingsSection title={t("members_text", "Membros")}>
      {(isOwner || isManager) && (
        <>
          <Button type="button" size="sm" className="self-start" onClick={() => setInviting(true)}>
            <UserPlus aria-hidden />
            {t("invite_member", "Convidar membro")}
          </Button>
          <InviteMembers open={inviting} setOpen={setInviting} />
        </>
      )}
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
