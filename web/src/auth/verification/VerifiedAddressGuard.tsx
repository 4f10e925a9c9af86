// Keeps a signed-in user whose address is not verified on "/verify-email".

import { Navigate, Outlet } from "react-router";
import { useAuth } from "../../core/session/AuthProvider";

export function VerifiedAddressGuard() {
  const { user } = useAuth();
  if (user && !user.email_verified_at) return <Navigate to="/verify-email" replace />;
  return <Outlet />;
}
