// The product's logos, drawn as vectors so they stay sharp at every size.

import { motion, useAnimationControls } from "motion/react";
import { useCallback, useEffect, type ComponentProps, type ReactNode } from "react";
import { BRAND_COLOUR } from "../colour/palette";
import { cn } from "../cn";

const BLINK_FRAMES = 24;
const BLINK_SECONDS = 0.18;
const BLINK_PAUSE_MS = { min: 2_600, max: 4_800 };

/** Eye heights of one blink: closing to a tenth and opening again, in 24 frames. */
const BLINK_KEYFRAMES = Array.from({ length: BLINK_FRAMES }, (_, frame) => {
  const progress = frame / (BLINK_FRAMES - 1);
  return 1 - 0.9 * (1 - Math.abs(2 * progress - 1));
});

function Mark({ eyeColour, className, eyes }: { eyeColour: string; className?: string; eyes?: (cx: number) => ReactNode }) {
  return (
    <svg viewBox="0 0 64 64" className={className} aria-hidden>
      <circle cx="32" cy="32" r="25" fill="none" stroke="currentColor" strokeWidth="9" />
      {eyes ? (
        <>
          {eyes(25)}
          {eyes(39)}
        </>
      ) : (
        <>
          <ellipse cx="25" cy="30" rx="3.6" ry="7" fill={eyeColour} />
          <ellipse cx="39" cy="30" rx="3.6" ry="7" fill={eyeColour} />
        </>
      )}
    </svg>
  );
}

/** The white logo, 50 px. */
export function Logo({ className }: { className?: string }) {
  return (
    <span role="img" aria-label="Oxel" className={cn("inline-flex size-[50px] text-white", className)}>
      <Mark eyeColour="currentColor" className="size-full" />
    </span>
  );
}

/** The white logo. */
export function OxelWhite({ className }: { className?: string }) {
  return (
    <span role="img" aria-label="Oxel" className={cn("inline-flex size-8 text-white", className)}>
      <Mark eyeColour="currentColor" className="size-full" />
    </span>
  );
}

/** The application icon: the white logo on the brand colour. */
export function OxelIcon({ className }: { className?: string }) {
  return (
    <span role="img" aria-label="Oxel" className={cn("inline-flex size-10 items-center justify-center rounded-[22%] text-white", className)} style={{ backgroundColor: BRAND_COLOUR }}>
      {/* Sized against the icon itself: a padding in percent would follow the parent's width. */}
      <Mark eyeColour="currentColor" className="size-[72%]" />
    </span>
  );
}

/** The logo with the product's name, in white. */
export function LogoFullW({ className }: { className?: string }) {
  return (
    <span role="img" aria-label="Oxel" className={cn("inline-flex h-10 items-center gap-2 text-white", className)}>
      <Mark eyeColour="currentColor" className="h-full w-auto" />
      <span aria-hidden className="font-display text-[1.6em] leading-none font-semibold tracking-tight">
        Oxel
      </span>
    </span>
  );
}

/** The background picture of the brand pages. */
export function OxelFundo({ className, ...props }: ComponentProps<"div">) {
  return (
    <div
      aria-hidden
      data-slot="oxel-fundo"
      className={cn("absolute inset-0 overflow-hidden", className)}
      style={{ background: `radial-gradient(circle at 20% 15%, #7a2aa8 0%, ${BRAND_COLOUR} 45%, #2e0b45 100%)` }}
      {...props}
    >
      <Mark eyeColour="currentColor" className="absolute -right-[10%] -bottom-[15%] size-[70%] text-white opacity-[0.06]" />
    </div>
  );
}

/** The logo that blinks on hover and, with `blinking`, every 2.6 to 4.8 s. */
export function OxelLogoAnimated({ blinking = false, className }: { blinking?: boolean; className?: string }) {
  const controls = useAnimationControls();
  const blink = useCallback(() => controls.start({ scaleY: BLINK_KEYFRAMES, transition: { duration: BLINK_SECONDS, ease: "linear" } }), [controls]);

  useEffect(() => {
    if (!blinking) return;
    let timer = 0;
    const next = () => {
      const pause = BLINK_PAUSE_MS.min + Math.random() * (BLINK_PAUSE_MS.max - BLINK_PAUSE_MS.min);
      timer = window.setTimeout(() => {
        void blink();
        next();
      }, pause);
    };
    next();
    return () => window.clearTimeout(timer);
  }, [blinking, blink]);

  return (
    <span role="img" aria-label="Oxel" data-slot="oxel-logo-animated" className={cn("inline-flex size-16 text-white", className)} onPointerEnter={() => void blink()}>
      <Mark
        eyeColour="currentColor"
        className="size-full"
        eyes={(cx) => (
          <motion.ellipse key={cx} cx={cx} cy="30" rx="3.6" ry="7" fill="currentColor" animate={controls} style={{ originX: `${cx}px`, originY: "30px" }} />
        )}
      />
    </span>
  );
}
