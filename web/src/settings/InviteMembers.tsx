// The dialog that invites people to the current enterprise: a list of addresses with their
// roles (the onboarding team step's editor and rule), sent in one request. A refusal keeps
// the list and shows the server's message; the plan-limit answer opens its own dialog
// (the HTTP client does) and keeps the list too.

import { useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { InvitationEditor, useInvitationDraft } from "./InvitationEditor";
import { chatKeys } from "../chat/chatKeys";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { enterpriseKeys } from "../core/enterprise/enterpriseKeys";
import type { Invitation } from "../core/enterprise/invitationRules";
import { readHttpFailure } from "../core/http/httpFailure";
import { isPlanLimitAnswer } from "../core/http/planAnswers";
import { toast } from "../kit/toast";
import { Button } from "../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from "../kit/ui/dialog";
import { inviteMembers } from "./invitationsApi";

export interface InviteMembersProps {
  open: boolean;
  setOpen: (open: boolean) => void;
}

export function InviteMembers({ open, setOpen }: InviteMembersProps) {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const [invites, setInvites] = useState<Invitation[]>([]);
  const [sending, setSending] = useState(false);
  const [refusal, setRefusal] = useState<string | null>(null);
  const draft = useInvitationDraft(invites, (invite) => setInvites((list) => [...list, invite]));

  const remove = (email: string) => setInvites((list) => list.filter((invite) => invite.email !== email));

  const send = async () => {
    const added = draft.takeForContinue();
    if (added === false || enterpriseId === undefined) return;
    const batch = added ? [...invites, added] : invites;
    if (batch.length === 0) return;
    setSending(true);
    setRefusal(null);
    try {
      const message = await inviteMembers(enterpriseId, batch);
      toast.success(message ?? t("innvitation_sent_successfully", "Convite enviado com sucesso!"));
      setInvites([]);
      setOpen(false);
      void queryClient.invalidateQueries({ queryKey: enterpriseKeys.enterpriseMembers(enterpriseId) });
      void queryClient.invalidateQueries({ queryKey: chatKeys.enterpriseUsers(enterpriseId) });
    } catch (error) {
      if (!isPlanLimitAnswer(error)) setRefusal(readHttpFailure(error).message);
    } finally {
      setSending(false);
    }
  };

  return (
    <Dialog open={open} onOpenChange={setOpen}>
      <DialogContent className="sm:max-w-lg">
        <DialogHeader>
          <DialogTitle>{t("invite_member", "Convidar membro")}</DialogTitle>
          <DialogDescription>{t("invite_member_description", "Envie um convite por e-mail para alguém entrar na empresa.")}</DialogDescription>
        </DialogHeader>
        <InvitationEditor draft={draft} invites={invites} onRemove={remove} />
        {refusal && (
          <p role="alert" className="text-sm text-destructive">
            {refusal}
          </p>
        )}
        <DialogFooter>
          <Button type="button" variant="ghost" onClick={() => setOpen(false)}>
            {t("cancel", "Cancelar")}
          </Button>
          {/* Pressing keeps the focus in the address field: its leaving would list the address and move this button away mid-click. */}
          <Button
            type="button"
            disabled={sending || (invites.length === 0 && draft.email.trim() === "")}
            onMouseDown={(event) => event.preventDefault()}
            onClick={() => void send()}
          >
            {sending ? t("sending", "Enviando...") : t("send-invite", "Enviar convite")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
