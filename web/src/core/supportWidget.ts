// The support widget: the outside support service's script, loaded from its configured
// origin while the application frame lives, and the context object it reads, kept in step
// with the session and the current enterprise. With no origin or id nothing is loaded or
// published.

import { useEffect } from "react";
import { useOptionalEnterpriseContext, type Enterprise } from "./enterprise/enterpriseContext";
import { useAuth } from "./session/AuthProvider";
import type { User } from "./session/user";
import { isScriptOrigin, settings } from "./settings";
import { isDesktopShell } from "./shell/bridge";

export interface SupportWidgetContext {
  name: string | null;
  email: string | null;
  profile_picture: string | null;
  enterprise: string | null;
  plan: string | null;
  role: string | null;
  /** The support service spells the key so. */
  autenticated: boolean;
  source: "oxel";
  device: "desktop" | "web";
}

const IDENTIFIER = /^[A-Za-z_$][\w$]*$/;

/** The widget script's address, or null when the settings do not allow one. */
export function supportWidgetScriptAddress(origin: string, widgetId: string): string | null {
  if (!widgetId || !isScriptOrigin(origin)) return null;
  return `${origin}/widget/embed.js?widget-id=${encodeURIComponent(widgetId)}`;
}

const textOf = (value: unknown): string | null => (typeof value === "string" && value !== "" ? value : null);

function nameOf(value: unknown): string | null {
  return typeof value === "object" && value !== null ? textOf((value as { name?: unknown }).name) : null;
}

export function supportWidgetContext(user: User | null, enterprise: Enterprise | null, sessionRole: unknown, signedIn: boolean): SupportWidgetContext {
  return {
    name: textOf(user?.name),
    email: textOf(user?.email),
    profile_picture: textOf(user?.profile_picture),
    enterprise: textOf(enterprise?.name),
    plan: nameOf(enterprise?.plan),
    role: textOf(enterprise?.role) ?? nameOf(sessionRole),
    autenticated: signedIn,
    source: "oxel",
    device: isDesktopShell() ? "desktop" : "web",
  };
}

/** Replaces the context on the widget's global object, keeping what the widget put there. */
function publishContext(context: SupportWidgetContext): void {
  const name = settings.support_widget_global;
  if (!IDENTIFIER.test(name)) return;
  const globals = window as unknown as Record<string, unknown>;
  const current = globals[name];
  if (typeof current === "object" && current !== null) (current as { context?: unknown }).context = context;
  else globals[name] = { context };
}

export function useSupportWidget(): void {
  const { user, token, role, isAuthenticated } = useAuth();
  const enterprise = useOptionalEnterpriseContext()?.enterprise ?? null;
  const address = supportWidgetScriptAddress(settings.support_widget_origin, settings.support_widget_id);

  useEffect(() => {
    if (!address) return;
    const script = document.createElement("script");
    script.src = address;
    script.async = true;
    document.body.appendChild(script);
    return () => script.remove();
  }, [address]);

  useEffect(() => {
    if (address) publishContext(supportWidgetContext(user, enterprise, role, isAuthenticated));
  }, [address, user, token, role, isAuthenticated, enterprise]);
}
