import type { ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link, useSearchParams } from "react-router";
import type { Enterprise } from "../../core/enterprise/enterpriseContext";
import { Avatar } from "../../kit/avatar/Avatar";
import { PageShell } from "../../kit/page/PageShell";
import { Button } from "../../kit/ui/button";
import { Spinner } from "../../kit/ui/spinner";
import { useEnterpriseOverview } from "../../core/enterprise/enterpriseQueries";
import { entriesOf } from "../../core/enterprise/enterprisesApi";
import type { Invitation } from "../invitationsApi";
import { parseManageEnterprisesTab } from "../manageEnterprisesTab";
import { SettingsSection } from "../SettingsSection";
import { useInvitations } from "../useInvitations";

function EnterpriseList({ label, enterprises, linkOf }: { label: string; enterprises: Enterprise[]; linkOf?: (enterprise: Enterprise) => string }) {
  return (
    <ul aria-label={label} className="flex max-w-2xl flex-col divide-y">
      {enterprises.map((enterprise) => {
        const row: ReactNode = (
          <span className="flex items-center gap-3 py-2">
            <Avatar person={enterprise} size="sm" showTooltip={false} mergeMember={false} />
            <span className="text-sm font-medium">{enterprise.name}</span>
          </span>
        );
        return <li key={enterprise.uuid}>{linkOf ? <Link to={linkOf(enterprise)}>{row}</Link> : row}</li>;
      })}
    </ul>
  );
}

function InvitationList({ invites }: { invites: ReturnType<typeof useInvitations> }) {
  const { t } = useTranslation();
  const nameOf = (invite: Invitation) => invite.enterprise_name ?? invite.enterprise?.name ?? "";
  if (invites.invites.length === 0) return <p className="text-sm text-muted-foreground">{t("no_invites", "Nenhum convite")}</p>;
  return (
    <ul aria-label={t("invites_title", "Convites")} className="flex max-w-2xl flex-col divide-y">
      {invites.invites.map((invite) => {
        const pending = invites.isInvitePending(invite.enterprise_id);
        return (
          <li key={invite.id} className="flex items-center gap-3 py-2">
            <Avatar person={[invite.enterprise, { name: nameOf(invite) }]} size="sm" showTooltip={false} mergeMember={false} />
            <span className="min-w-0 flex-1">
              <span className="block truncate text-sm font-medium">{nameOf(invite)}</span>
              {invite.sender_name && (
                <span className="block truncate text-xs text-muted-foreground">
                  {t("invited_by", "Convidado por")} {invite.sender_name}
                </span>
              )}
            </span>
            <Button size="sm" variant="outline" disabled={pending} onClick={() => void invites.refuseInvite(invite.enterprise_id)}>
              {t("reject_invite", "Recusar convite")}
            </Button>
            <Button size="sm" disabled={pending} onClick={() => void invites.acceptInvite(invite.enterprise_id)}>
              {t("accept_invite", "Aceitar convite")}
            </Button>
          </li>
        );
      })}
    </ul>
  );
}

export default function ManageEnterprisesPage() {
  const { t } = useTranslation();
  const [search] = useSearchParams();
  const tab = parseManageEnterprisesTab(search.get("tab"));
  const overview = useEnterpriseOverview();
  const invites = useInvitations();
  const title = t("my_companies", "Meus espaços de trabalho");
  const data = overview.data ?? {};
  const showActive = tab === "todos" || tab === "ativos";
  const pendingCreation = entriesOf(data.enterprises_pending);
  const toRestore = entriesOf(data.enterprises_to_restore);

  return (
    <PageShell title={title} documentTitle={title} hideSearch>
      {overview.isLoading && <Spinner className="mx-6" />}
      {showActive && (
        <SettingsSection title={t("your_workspaces", "Seus espaços de trabalho")}>
          <EnterpriseList label={t("your_workspaces", "Seus espaços de trabalho")} enterprises={entriesOf(data.enterprises)} linkOf={(enterprise) => `/c/${encodeURIComponent(enterprise.uuid)}`} />
        </SettingsSection>
      )}
      {showActive && pendingCreation.length > 0 && (
        <SettingsSection title={t("workspaces_in_creation", "Espaços em criação")}>
          <EnterpriseList label={t("workspaces_in_creation", "Espaços em criação")} enterprises={pendingCreation} />
        </SettingsSection>
      )}
      {(tab === "todos" || tab === "convites") && (
        <SettingsSection title={t("invites_title", "Convites")} description={t("invites_description", "Convites para entrar em outras empresas.")}>
          <InvitationList invites={invites} />
        </SettingsSection>
      )}
      {(tab === "todos" || tab === "excluidos") && toRestore.length > 0 && (
        <SettingsSection title={t("deleted_workspaces", "Espaços excluídos")}>
          <EnterpriseList
            label={t("deleted_workspaces", "Espaços excluídos")}
            enterprises={toRestore}
            linkOf={(enterprise) => `/manage-enterprises/recover/${encodeURIComponent(enterprise.uuid)}`}
          />
        </SettingsSection>
      )}
    </PageShell>
  );
}
