// "/open?to=ROUTE": inside the desktop shell it goes to the route; in a browser it hands
// the route to the desktop application through its link scheme and offers to carry on
// in the browser when the application does not answer.

import { useCallback, useEffect, useRef, useState } from "react";
import { Link, useNavigate, useSearchParams } from "react-router";
import { sanitizeRoute } from "../core/internalRoutes";
import { OxelLogoAnimated } from "../kit/brand/logos";
import { Button } from "../kit/ui/button";
import { isDesktopShell } from "../core/shell/bridge";

type OpenState = "loading" | "opened" | "choice";

export const DESKTOP_LINK_PREFIX = "oxel://app";
export const CHOICE_AFTER_MS = 1_500;
// A focus loss this soon after an attempt is the page's own doing, not the application opening.
const FOCUS_LOSS_GRACE_MS = 300;

function BouncingDots() {
  return (
    <span className="flex gap-1.5" aria-hidden>
      {[0, 150, 300].map((delay) => (
        <span key={delay} className="size-2 animate-bounce rounded-full bg-white" style={{ animationDelay: `${delay}ms` }} />
      ))}
    </span>
  );
}

function ContinueInBrowser({ target }: { target: string }) {
  return (
    <Link to={target} className="text-sm text-white/80 underline-offset-4 hover:text-white hover:underline">
      Continuar no navegador →
    </Link>
  );
}

export function OpenPage() {
  const [searchParams] = useSearchParams();
  const target = sanitizeRoute(searchParams.get("to")) ?? "/";
  const navigate = useNavigate();
  const inShell = isDesktopShell();
  const [state, setState] = useState<OpenState>("loading");
  const desktopLink = useRef<HTMLAnchorElement>(null);
  const attemptedAt = useRef<number | null>(null);

  const attempt = useCallback(() => {
    attemptedAt.current = Date.now();
    desktopLink.current?.click();
  }, []);

  useEffect(() => {
    if (inShell) {
      navigate(target, { replace: true });
      return;
    }
    if (attemptedAt.current === null) attempt();
    const onVisibility = () => {
      if (document.visibilityState === "hidden") setState("opened");
    };
    const onBlur = () => {
      if (attemptedAt.current !== null && Date.now() - attemptedAt.current > FOCUS_LOSS_GRACE_MS) setState("opened");
    };
    const choice = window.setTimeout(() => setState((current) => (current === "loading" ? "choice" : current)), CHOICE_AFTER_MS);
    document.addEventListener("visibilitychange", onVisibility);
    window.addEventListener("blur", onBlur);
    return () => {
      window.clearTimeout(choice);
      document.removeEventListener("visibilitychange", onVisibility);
      window.removeEventListener("blur", onBlur);
    };
  }, [inShell, navigate, target, attempt]);

  if (inShell) return null;

  return (
    <main
      data-page="open"
      data-state={state}
      className="flex min-h-dvh flex-col items-center justify-center gap-6 p-6 text-center text-white"
      style={{ background: "linear-gradient(135deg, #5a1980, #3a0f57)" }}
    >
      <a ref={desktopLink} href={`${DESKTOP_LINK_PREFIX}${target}`} hidden aria-hidden tabIndex={-1} />
      <OxelLogoAnimated blinking className="size-20" />
      {state === "loading" && (
        <div className="flex flex-col items-center gap-4">
          <BouncingDots />
          <p className="text-lg font-medium">Abrindo no Oxel Desktop...</p>
        </div>
      )}
      {state === "opened" && (
        <div className="flex flex-col items-center gap-2">
          <p className="text-lg font-medium">O Oxel Desktop já está aberto!</p>
          <p className="text-sm text-white/80">Pode fechar esta aba com segurança.</p>
          <ContinueInBrowser target={target} />
        </div>
      )}
      {state === "choice" && (
        <div className="flex flex-col items-center gap-3">
          <Button variant="secondary" onClick={attempt}>
            Abrir no Oxel Desktop
          </Button>
          <ContinueInBrowser target={target} />
        </div>
      )}
    </main>
  );
}
