// The e-mail an invitation was sent to: filled into the form and locked there. A look-up
// that fails leaves the field as it was, editable.

import { useEffect, useState } from "react";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { fetchInvitedEmail } from "../../settings/invitationsApi";

/** Reads the invitation's e-mail and hands it to `fill`; answers whether the field is locked. */
export function useInvitedEmail(invite: string | null | undefined, fill: (email: string) => void): boolean {
  const [locked, setLocked] = useState(false);
  const latestFill = useAsRef(fill);

  useEffect(() => {
    if (!invite) return;
    let current = true;
    fetchInvitedEmail(invite).then(
      (email) => {
        if (!current || !email) return;
        latestFill.current(email);
        setLocked(true);
      },
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [invite, latestFill]);

  return locked;
}
