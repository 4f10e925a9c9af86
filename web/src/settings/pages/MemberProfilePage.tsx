import { useTranslation } from "../../kit/hooks/useTranslation";
import { useParams } from "react-router";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { Avatar } from "../../kit/avatar/Avatar";
import { PageShell } from "../../kit/page/PageShell";
import { Spinner } from "../../kit/ui/spinner";
import { useEnterpriseMembers } from "../../core/enterprise/enterpriseQueries";
import { roleLabel } from "../roleLabel";

export default function MemberProfilePage() {
  const { t } = useTranslation();
  const { user_id: userId = "" } = useParams();
  const { enterprise } = useEnterpriseContext();
  const members = useEnterpriseMembers(enterprise?.id);
  const member = members.data?.find(({ user }) => String(user.id) === userId || user.uuid === userId);
  const title = member?.user.name ?? t("member_profile.not_found_title", "Perfil não encontrado");

  return (
    <PageShell title={members.isLoading ? undefined : title} documentTitle={title} hideSearch>
      {members.isLoading ? (
        <Spinner className="mx-6" />
      ) : member ? (
        <div className="flex items-center gap-4 px-4 md:px-6">
          <Avatar person={member.user} size="lg" showTooltip={false} />
          <dl className="grid grid-cols-[auto_1fr] gap-x-4 gap-y-1 text-sm">
            <dt className="text-muted-foreground">{t("member_profile.email", "E-mail")}</dt>
            <dd>{member.user.email || t("member_profile.email_empty", "Sem e-mail")}</dd>
            <dt className="text-muted-foreground">{t("member_profile.membership_type", "Tipo de vínculo")}</dt>
            <dd>{roleLabel(member.role, t)}</dd>
          </dl>
        </div>
      ) : (
        <p className="px-4 text-sm text-muted-foreground md:px-6">
          {t("member_profile.not_found_description", "Este perfil não existe ou você não tem acesso a ele.")}
        </p>
      )}
    </PageShell>
  );
}
