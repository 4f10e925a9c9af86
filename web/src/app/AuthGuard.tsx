// Wraps every signed-in address: sends visitors to the sign-in page with the address to
// come back to, and accepts the invitation named by the query parameter `invite`.

import { useEffect, useRef } from "react";
import { Navigate, Outlet, useLocation, useNavigate, useSearchParams } from "react-router";
import { SELECTED_ENTERPRISE_KEY } from "../core/enterprise/EnterpriseContextProvider";
import { useAuth } from "../core/session/AuthProvider";
import { writeSession } from "../kit/storage";
import { toast } from "../kit/toast";
import { isUuid } from "../core/uuid";
import { acceptInvitation } from "./invitationAcceptance";

const INVITE_PARAM = "invite";

/** The sign-in address for a visitor at `pathname` + `search`. */
export function signInAddressFor(pathname: string, search: string): string {
  if (pathname === "/" || pathname === "/login") return "/login";
  return `/login?redirect=${encodeURIComponent(pathname + search)}`;
}

function useInvitationAcceptance(isAuthenticated: boolean): void {
  const [searchParams, setSearchParams] = useSearchParams();
  const navigate = useNavigate();
  const { updateUserContext } = useAuth();
  const running = useRef(false);
  // An answer that accepts nothing leaves the parameter in place: it is not sent twice.
  const answered = useRef<string | null>(null);
  const invitation = searchParams.get(INVITE_PARAM);

  useEffect(() => {
    if (!isAuthenticated || !isUuid(invitation) || running.current || answered.current === invitation) return;
    running.current = true;
    const dropParameter = () =>
      setSearchParams(
        (current) => {
          const next = new URLSearchParams(current);
          next.delete(INVITE_PARAM);
          return next;
        },
        { replace: true },
      );
    acceptInvitation(invitation)
      .then((answer) => {
        if (!answer.success || !answer.invite_accepted) return;
        if (answer.user) updateUserContext(answer.user);
        const enterprise = answer.invited_enterprise;
        if (!enterprise?.uuid) return;
        writeSession(SELECTED_ENTERPRISE_KEY, JSON.stringify(enterprise));
        toast.success(`Você entrou na empresa ${enterprise.name ?? ""}!`);
        dropParameter();
        navigate(`/c/${enterprise.uuid}/`, { replace: true });
      })
      .catch(() => {
        dropParameter();
        navigate("/", { replace: true });
      })
      .finally(() => {
        running.current = false;
        answered.current = invitation;
      });
  }, [isAuthenticated, invitation, setSearchParams, navigate, updateUserContext]);
}

export function AuthGuard() {
  const { isAuthenticated } = useAuth();
  const { pathname, search } = useLocation();
  useInvitationAcceptance(isAuthenticated);
  if (!isAuthenticated) return <Navigate to={signInAddressFor(pathname, search)} replace />;
  return <Outlet />;
}
