// The enterprise's notifications page: the user's pending invitations as cards.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { Avatar } from "../../kit/avatar/Avatar";
import { PageHero } from "../../kit/page/PageHero";
import { PageTitle } from "../../kit/page/PageTitle";
import { Skeleton } from "../../kit/ui/skeleton";
import { useInvitations } from "../../settings/useInvitations";
import { descriptionOf, enterpriseNameOf, invitationDate, InvitationAnswer, inviterOf } from "./InvitationCards";

const SKELETON_CARDS = 3;

export function NotificationsPage() {
  const { t } = useTranslation();
  const answers = useInvitations();
  const title = t("my_notifications", "Minhas notificações");
  return (
    <div className="flex flex-col">
      <PageTitle title={`${title} | Oxel`} />
      <PageHero title={title} />
      <div className="flex flex-col gap-3 px-4 pb-8 md:px-6">
        {answers.isLoading &&
          Array.from({ length: SKELETON_CARDS }, (_, index) => <Skeleton key={index} data-slot="invitation-skeleton" className="h-28 rounded-xl" />)}
        {!answers.isLoading && answers.invites.length === 0 && (
          <div className="flex flex-col items-center gap-1 py-16 text-center">
            <p className="text-sm font-medium">{t("no_notifications_found", "Nenhuma notificação encontrada.")}</p>
            <p className="text-xs text-muted-foreground">{t("inbox_empty_description", "Quando algo precisar da sua atenção, aparece aqui.")}</p>
          </div>
        )}
        {answers.invites.map((invite) => (
          <article key={invite.id} data-slot="invitation" className="flex gap-4 rounded-xl border bg-card p-4">
            <Avatar person={invite.enterprise ?? { name: enterpriseNameOf(invite) }} size="lg" showTooltip={false} mergeMember={false} />
            <div className="flex min-w-0 flex-1 flex-col gap-1">
              <h2 className="truncate font-medium">{enterpriseNameOf(invite)}</h2>
              <p className="text-sm text-muted-foreground">{descriptionOf(invite) ?? t("no_description_provided", "Nenhuma descrição fornecida")}</p>
              <p className="text-xs text-muted-foreground">
                {t("invited_by", "Convidado por")} {inviterOf(invite) ?? t("not_informed", "Não informado")} · {t("sent_text", "Enviado")} {invitationDate(invite)}
              </p>
            </div>
            <div className="self-center">
              <InvitationAnswer invite={invite} answers={answers} />
            </div>
          </article>
        ))}
      </div>
    </div>
  );
}
