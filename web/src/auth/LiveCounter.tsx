// The decorative panel's live counter: how many cards the service holds, asked every 5 seconds
// while the page is open and counted up to each new number. Shows nothing until a number arrives.

import { useQuery } from "@tanstack/react-query";
import { motion, useSpring, useTransform } from "motion/react";
import { useEffect, useMemo } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { fetchSystemCardCount } from "./signInApi";

export const COUNTER_INTERVAL_MS = 5_000;
const COUNTER_KEY = ["system-card-count"] as const;

function AnimatedNumber({ value, language }: { value: number; language: string }) {
  const spring = useSpring(0, { stiffness: 40, damping: 18 });
  // One formatter for every frame: toLocaleString sets a new one up at each call.
  const format = useMemo(() => new Intl.NumberFormat(language), [language]);
  const text = useTransform(spring, (current) => format.format(Math.round(current)));
  useEffect(() => spring.set(value), [spring, value]);
  return <motion.span aria-hidden>{text}</motion.span>;
}

export function LiveCounter() {
  const { t, i18n } = useTranslation();
  const { data: count } = useQuery({
    queryKey: COUNTER_KEY,
    queryFn: fetchSystemCardCount,
    refetchInterval: COUNTER_INTERVAL_MS,
    retry: false,
    gcTime: 0,
  });
  if (!count) return null;
  const exact = count.toLocaleString(i18n.language);
  return (
    <p className="flex items-baseline gap-2 text-sm text-white/90" data-testid="live-counter">
      <span className="font-display text-2xl font-semibold tabular-nums text-white">
        <AnimatedNumber value={count} language={i18n.language} />
        <span className="sr-only">{exact}</span>
      </span>
      {t("live_counter_suffix", "movimentos no Oxel agora mesmo")}
    </p>
  );
}
