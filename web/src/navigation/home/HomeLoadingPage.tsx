// The screen of "/" and "/c": decides where the signed-in user lands, showing the pulsing
// logo meanwhile. `debugLoadingMs` in the address keeps it on screen at least that long.

import { useQueryClient } from "@tanstack/react-query";
import { motion } from "motion/react";
import { useEffect, useState } from "react";
import { useNavigate, useSearchParams } from "react-router";
import { getStartupDeepLink } from "../../core/deepLinks";
import { useAuth } from "../../core/session/AuthProvider";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { Logo } from "../../kit/brand/logos";
import { toast } from "../../kit/toast";
import { decideLanding, type Landing } from "./landing";

const PULSE = { scale: [1, 1.08, 1], opacity: [1, 0.82, 1] };
const PULSE_TIMING = { duration: 1.2, repeat: Infinity, ease: "easeInOut" } as const;

/** The asked minimum display time; anything but a positive number is none. */
export function minimumDisplayMs(value: string | null): number {
  const ms = Number(value);
  return value !== null && Number.isFinite(ms) && ms > 0 ? ms : 0;
}

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export function HomeLoadingPage() {
  const navigate = useAsRef(useNavigate());
  const queryClient = useQueryClient();
  const { user, logoutContext } = useAuth();
  const [signedInUser] = useState(user);
  const signOut = useAsRef(logoutContext);
  const [searchParams] = useSearchParams();
  const [minimumMs] = useState(() => minimumDisplayMs(searchParams.get("debugLoadingMs")));
  const [redirecting, setRedirecting] = useState(false);

  useEffect(() => {
    let left = false;
    const started = Date.now();

    const follow = async (landing: Landing) => {
      if (landing.kind === "signOut") return signOut.current();
      if (landing.kind === "wait") return window.addEventListener("online", decide, { once: true });
      setRedirecting(true);
      await pause(started + minimumMs - Date.now());
      if (left) return;
      if (landing.toast) toast.success(landing.toast);
      navigate.current(landing.to, { replace: true });
    };

    async function decide() {
      const deepLink = await getStartupDeepLink();
      if (left) return;
      if (deepLink) return navigate.current(deepLink, { replace: true });
      if (!signedInUser) return navigate.current("/login", { replace: true });
      const landing = await decideLanding(queryClient, signedInUser.id);
      if (!left) await follow(landing);
    }

    void decide();
    return () => {
      left = true;
      window.removeEventListener("online", decide);
    };
  }, [navigate, queryClient, signedInUser, signOut, minimumMs]);

  return (
    <div className="flex h-dvh w-full flex-col items-center justify-center gap-4 bg-primary text-primary-foreground">
      <motion.div animate={PULSE} transition={PULSE_TIMING}>
        <Logo />
      </motion.div>
      {redirecting && <p className="text-sm">Redirecionando...</p>}
    </div>
  );
}
