// The user's pending enterprise invitations with accept and refuse, as rows of the inbox
// panel and as cards of the notifications page.

import { ChevronDown } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { format, isValid, parseISO } from "date-fns";
import { Avatar } from "../../kit/avatar/Avatar";
import { cn } from "../../kit/cn";
import { Button } from "../../kit/ui/button";
import { ButtonGroup } from "../../kit/ui/button-group";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";
import type { Invitation } from "../../settings/invitationsApi";
import type { useInvitations } from "../../settings/useInvitations";

export type InvitationAnswers = ReturnType<typeof useInvitations>;

export function invitationDate(invite: Invitation): string {
  const date = typeof invite.created_at === "string" ? parseISO(invite.created_at) : null;
  return date && isValid(date) ? format(date, "dd/MM/yyyy") : "-";
}

export const enterpriseNameOf = (invite: Invitation) => invite.enterprise_name ?? invite.enterprise?.name ?? "";

export const descriptionOf = (invite: Invitation) => {
  const description = invite.enterprise?.description;
  return typeof description === "string" && description.trim() ? description : null;
};

export const inviterOf = (invite: Invitation) => {
  const name = invite.user?.name;
  return typeof name === "string" && name ? name : null;
};

/** "Aceitar" with "Recusar" in its menu; both off while the enterprise's answer runs. */
export function InvitationAnswer({ invite, answers }: { invite: Invitation; answers: InvitationAnswers }) {
  const { t } = useTranslation();
  const pending = answers.isInvitePending(invite.enterprise_id);
  return (
    <ButtonGroup>
      <Button size="sm" disabled={pending} onClick={() => void answers.acceptInvite(invite.enterprise_id)}>
        {t("accept_text", "Aceitar")}
      </Button>
      <DropdownMenu>
        <DropdownMenuTrigger asChild>
          <Button size="sm" disabled={pending} aria-label={t("refuse_text", "Recusar")} className="px-2">
            <ChevronDown aria-hidden className="size-4" />
          </Button>
        </DropdownMenuTrigger>
        <DropdownMenuContent align="end">
          <DropdownMenuItem disabled={pending} onSelect={() => void answers.refuseInvite(invite.enterprise_id)}>
            {t("refuse_text", "Recusar")}
          </DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>
    </ButtonGroup>
  );
}

export function InvitationRow({ invite, answers, className }: { invite: Invitation; answers: InvitationAnswers; className?: string }) {
  const { t } = useTranslation();
  return (
    <li data-slot="invitation" className={cn("flex gap-3 px-4 py-3", className)}>
      <Avatar person={invite.enterprise ?? { name: enterpriseNameOf(invite) }} size="md" showTooltip={false} mergeMember={false} />
      <div className="flex min-w-0 flex-1 flex-col gap-1">
        <p className="truncate text-sm font-medium">{enterpriseNameOf(invite)}</p>
        <p className="line-clamp-2 text-xs text-muted-foreground">{descriptionOf(invite) ?? t("without_description", "Nenhuma descrição adicional")}</p>
        <div className="flex items-center justify-between gap-2">
          <span className="text-xs text-muted-foreground">
            {t("sent_text", "Enviado")} {invitationDate(invite)}
          </span>
          <InvitationAnswer invite={invite} answers={answers} />
        </div>
      </div>
    </li>
  );
}
