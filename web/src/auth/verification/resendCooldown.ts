// The wait between two resends, kept across reloads: local storage `verifyEmailCooldown`
// holds the epoch ms until which resending is blocked.

import { useCallback, useEffect, useState } from "react";
import { readLocal, writeLocal } from "../../kit/storage";

const COOLDOWN_KEY = "verifyEmailCooldown";
export const RESEND_COOLDOWN_MS = 30_000;

/** Whole seconds left, rounded up; 0 when none, past, or what is stored is no number. */
export function cooldownSeconds(now = Date.now()): number {
  const until = Number(readLocal(COOLDOWN_KEY) ?? "");
  return Number.isFinite(until) && until > now ? Math.ceil((until - now) / 1000) : 0;
}

/** The seconds left, counting down once a second, and the start of a new wait. */
export function useResendCooldown(): { seconds: number; start: () => void } {
  const [seconds, setSeconds] = useState(() => cooldownSeconds());
  const counting = seconds > 0;

  useEffect(() => {
    if (!counting) return;
    const timer = setInterval(() => setSeconds(cooldownSeconds()), 1000);
    return () => clearInterval(timer);
  }, [counting]);

  const start = useCallback(() => {
    writeLocal(COOLDOWN_KEY, String(Date.now() + RESEND_COOLDOWN_MS));
    setSeconds(cooldownSeconds());
  }, []);

  return { seconds, start };
}
