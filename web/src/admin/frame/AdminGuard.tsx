// The console's routes: a spinner while the session is checked, the routes when a staff
// member is signed in, else the sign-in page with the address to come back to.

import { Navigate, Outlet, useLocation } from "react-router";
import { PageSpinner } from "../../kit/feedback/skeletons";
import { useAdminAuth } from "../session/AdminAuthProvider";
import { ADMIN_LOGIN_PATH, type AdminLoginState } from "../login/returnPath";

export function AdminGuard() {
  const { isAuthenticated, isLoading } = useAdminAuth();
  const { pathname, search } = useLocation();
  if (isLoading) return <PageSpinner />;
  if (isAuthenticated) return <Outlet />;
  const state: AdminLoginState = { from: pathname + search };
  return <Navigate to={ADMIN_LOGIN_PATH} replace state={state} />;
}
