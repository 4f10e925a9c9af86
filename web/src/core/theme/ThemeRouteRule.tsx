// The sign-in, sign-up and onboarding pages are always drawn light: while the path is one
// of them the document element carries "force-light" next to the theme's class. Also
// keeps the desktop title bar's colour in step with the effective theme.

import { useEffect } from "react";
import { useLocation } from "react-router";
import { useSyncTitlebarColor } from "../titlebarColor";

const FORCE_LIGHT_CLASS = "force-light";

const FORCED_LIGHT_PREFIXES = [
  "/login",
  "/sign-up",
  "/forgot-password",
  "/reset-password",
  "/email-verified",
  "/verify-email",
  "/onboarding",
  "/invite/",
  "/invite-ref/",
  "/form/success",
  "/admin/login",
  "/recover-enterprise/",
];

export function isForcedLightPath(pathname: string): boolean {
  return FORCED_LIGHT_PREFIXES.some((prefix) => pathname.startsWith(prefix));
}

export function ThemeRouteRule() {
  const { pathname } = useLocation();
  const forced = isForcedLightPath(pathname);

  useEffect(() => {
    const root = document.documentElement;
    root.classList.toggle(FORCE_LIGHT_CLASS, forced);
    return () => root.classList.remove(FORCE_LIGHT_CLASS);
  }, [forced]);

  useSyncTitlebarColor();
  return null;
}
