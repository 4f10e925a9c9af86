// The animated completion mark: a circle fills, then the tick is drawn.

import { motion } from "motion/react";
import { cn } from "../cn";

export function CheckmarkConclusion({ size = 48, className, label = "Concluído" }: { size?: number; className?: string; label?: string }) {
  return (
    <svg data-slot="checkmark-conclusion" role="img" aria-label={label} width={size} height={size} viewBox="0 0 52 52" className={cn("text-green-500", className)}>
      <motion.circle
        cx="26"
        cy="26"
        r="24"
        fill="currentColor"
        initial={{ scale: 0, opacity: 0 }}
        animate={{ scale: 1, opacity: 1 }}
        transition={{ type: "spring", stiffness: 300, damping: 18 }}
        style={{ originX: "50%", originY: "50%" }}
      />
      <motion.path
        d="M15 27 l7 7 l15 -16"
        fill="none"
        stroke="white"
        strokeWidth={4}
        strokeLinecap="round"
        strokeLinejoin="round"
        initial={{ pathLength: 0 }}
        animate={{ pathLength: 1 }}
        transition={{ delay: 0.2, duration: 0.35, ease: "easeOut" }}
      />
    </svg>
  );
}
