// Sends the wizard's invitations the server has not accepted yet, each once: the ones
// it accepts are marked sent; with none left, nothing is sent.

import { useCallback } from "react";
import type { Invitation } from "../../core/enterprise/invitationRules";
import { useOnboardingContext } from "./onboardingContext";
import { useInviteOnboardingMembers } from "./onboardingQueries";

export function useSendInvitations() {
  const { invites, markInvitesSent } = useOnboardingContext();
  const { mutateAsync } = useInviteOnboardingMembers();

  /** `added`: invitations listed in this same moment, not yet in the answers. */
  return useCallback(
    async (added: readonly Invitation[] = []) => {
      const known = new Set(invites.map((invite) => invite.email.toLowerCase()));
      const unsent = [
        ...invites.filter((invite) => !invite.sent).map(({ email, role }) => ({ email, role })),
        ...added.filter((invite) => !known.has(invite.email.toLowerCase())),
      ];
      if (unsent.length === 0) return;
      await mutateAsync(unsent);
      markInvitesSent(unsent.map((invite) => invite.email));
    },
    [invites, markInvitesSent, mutateAsync],
  );
}
