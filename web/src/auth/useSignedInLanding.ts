// Runs the sign-in page's landing once, as soon as the session is signed in: right after a
// sign-in or an account recovery, or at once when the page opens on a session.

import { useEffect, useRef } from "react";
import { useNavigate } from "react-router";
import { useAsRef } from "../kit/hooks/useAsRef";
import { useAuth } from "../core/session/AuthProvider";
import { removeLocal } from "../kit/storage";
import { acceptInvitationByUuid } from "../settings/invitationsApi";
import { INVITATIONS_PAGE, signedInLanding, type LandingInputs } from "./signedInLanding";

export const LOGOUT_NOTICE_KEY = "messageLogout";

export function useSignedInLanding(inputs: LandingInputs): void {
  const { isAuthenticated } = useAuth();
  const navigate = useNavigate();
  const latestInputs = useAsRef(inputs);
  const landed = useRef(false);

  useEffect(() => {
    if (!isAuthenticated || landed.current) return;
    landed.current = true;
    removeLocal(LOGOUT_NOTICE_KEY);
    const landing = signedInLanding(latestInputs.current);
    if (landing.kind === "route") {
      void navigate(landing.route, { replace: true });
      return;
    }
    void acceptInvitationByUuid(landing.enterpriseUuid)
      .catch(() => undefined)
      .then(() => navigate(INVITATIONS_PAGE, { replace: true }));
  }, [isAuthenticated, navigate, latestInputs]);
}
