// The signed-in user's invitations (query ["invites", user id]) with accepting and
// declining them, each with its toast, and which enterprise's answer is still running.

import { skipToken, useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useState } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useAuth } from "../core/session/AuthProvider";
import { toast } from "../kit/toast";
import { invalidateEnterpriseLists } from "../core/enterprise/enterpriseQueries";
import { acceptInvitation, declineInvitation, fetchInvitations } from "./invitationsApi";
import { queryKeys } from "../core/query/queryKeys";

type Answer = "accept" | "refuse";

export function useInvitations() {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const userId = useAuth().user?.id;
  const [pending, setPending] = useState<ReadonlySet<number>>(new Set());

  const invites = useQuery({
    queryKey: queryKeys.invites(userId),
    queryFn: userId === undefined ? skipToken : () => fetchInvitations(userId),
  });

  const markPending = (enterpriseId: number, running: boolean) =>
    setPending((current) => {
      const next = new Set(current);
      if (running) next.add(enterpriseId);
      else next.delete(enterpriseId);
      return next;
    });

  const refreshInvitations = () => queryClient.invalidateQueries({ queryKey: queryKeys.invites(userId) });

  const answer = useMutation({
    mutationFn: ({ kind, enterpriseId }: { kind: Answer; enterpriseId: number }) => {
      if (userId === undefined) return Promise.reject(new Error("signed out"));
      return kind === "accept" ? acceptInvitation(enterpriseId, userId) : declineInvitation(enterpriseId, userId);
    },
    onMutate: ({ enterpriseId }) => markPending(enterpriseId, true),
    onSuccess: (_answer, { kind }) => {
      if (kind === "accept") {
        toast.success(t("invitation_accepted_successfully", "Convite aceito com sucesso!"));
        return Promise.all([refreshInvitations(), invalidateEnterpriseLists(queryClient)]);
      }
      toast.success(t("invitation_declined_successfully", "Convite recusado com sucesso!"));
      return refreshInvitations();
    },
    onError: (_failure, { kind }) =>
      kind === "accept"
        ? toast.error(t("error_accepting_invite", "Erro ao aceitar o convite."))
        : toast.error(t("error_declining_invite", "Erro ao recusar o convite.")),
    onSettled: (_answer, _failure, { enterpriseId }) => markPending(enterpriseId, false),
  });

  const { mutateAsync } = answer;
  const acceptInvite = useCallback((enterpriseId: number) => mutateAsync({ kind: "accept", enterpriseId }).catch(() => undefined), [mutateAsync]);
  const refuseInvite = useCallback((enterpriseId: number) => mutateAsync({ kind: "refuse", enterpriseId }).catch(() => undefined), [mutateAsync]);
  const isInvitePending = useCallback((enterpriseId: number) => pending.has(enterpriseId), [pending]);

  return { invites: invites.data ?? [], isLoading: invites.isLoading, acceptInvite, refuseInvite, isInvitePending };
}
