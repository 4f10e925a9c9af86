// The "Google" button of the sign-in and registration pages: starts the authorisation in the
// system browser inside the desktop shell, or by sending this page to Google in a browser.

import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { openExternal } from "../../core/externalLinks";
import { Button } from "../../kit/ui/button";
import { cn } from "../../kit/cn";
import { toast } from "../../kit/toast";
import { buildGoogleAuthUrl, currentGooglePlatform, setGoogleIntent } from "./googleAuth";

export function GoogleLogo({ className }: { className?: string }) {
  return (
    <svg viewBox="0 0 24 24" className={className} aria-hidden>
      <path fill="#4285F4" d="M23.5 12.27c0-.85-.08-1.67-.22-2.45H12v4.64h6.45a5.5 5.5 0 0 1-2.4 3.62v3h3.88c2.27-2.1 3.57-5.18 3.57-8.81z" />
      <path fill="#34A853" d="M12 24c3.24 0 5.95-1.07 7.93-2.9l-3.88-3.01c-1.07.72-2.45 1.15-4.05 1.15-3.12 0-5.76-2.1-6.7-4.93H1.3v3.1A12 12 0 0 0 12 24z" />
      <path fill="#FBBC05" d="M5.3 14.31A7.2 7.2 0 0 1 4.93 12c0-.8.14-1.58.37-2.31v-3.1H1.3A12 12 0 0 0 0 12c0 1.94.46 3.77 1.3 5.41l4-3.1z" />
      <path fill="#EA4335" d="M12 4.77c1.76 0 3.34.6 4.58 1.8l3.44-3.44A11.5 11.5 0 0 0 12 0 12 12 0 0 0 1.3 6.59l4 3.1C6.24 6.86 8.88 4.77 12 4.77z" />
    </svg>
  );
}

function failureText(failure: unknown, fallback: string): string {
  return failure instanceof Error && failure.message ? failure.message : fallback;
}

export function GoogleSignInButton({ className }: { className?: string }) {
  const { t } = useTranslation();
  const [busy, setBusy] = useState(false);

  const start = async () => {
    setBusy(true);
    try {
      setGoogleIntent("login");
      const platform = currentGooglePlatform();
      const address = await buildGoogleAuthUrl(platform);
      if (platform === "desktop") await openExternal(address);
      else window.location.assign(address);
    } catch (failure) {
      toast.error(failureText(failure, t("google_login_unavailable", "Login com Google indisponível no momento.")));
    } finally {
      setBusy(false);
    }
  };

  return (
    <Button variant="outline" size="lg" className={cn("w-full", className)} disabled={busy} onClick={() => void start()}>
      <GoogleLogo className="size-5" />
      Google
    </Button>
  );
}
