// The celebrations' confetti: a burst from the middle, two side bursts 300 ms later and
// small bursts every 100 ms for one second; or rounds of three bursts that go on while
// the page is visible. Nothing moves for a reader who asked for reduced motion.

import confetti from "canvas-confetti";

const SIDE_BURST_DELAY_MS = 300;
const SMALL_BURST_EVERY_MS = 100;
const SMALL_BURSTS_FOR_MS = 1000;

const ROUND_EVERY_MS = 8000;
const ROUND_DELAY_UP_TO_MS = 2000;

const shared = { disableForReducedMotion: true, zIndex: 9999 } as const;

/** Starts the celebration; answers its stop, which also clears what is on screen. */
export function celebrate(): () => void {
  void confetti({ ...shared, particleCount: 120, spread: 80, origin: { x: 0.5, y: 0.6 } });
  const sides = setTimeout(() => {
    void confetti({ ...shared, particleCount: 60, angle: 60, spread: 60, origin: { x: 0, y: 0.7 } });
    void confetti({ ...shared, particleCount: 60, angle: 120, spread: 60, origin: { x: 1, y: 0.7 } });
  }, SIDE_BURST_DELAY_MS);
  const end = Date.now() + SMALL_BURSTS_FOR_MS;
  const small = setInterval(() => {
    if (Date.now() >= end) {
      clearInterval(small);
      return;
    }
    void confetti({ ...shared, particleCount: 8, spread: 70, startVelocity: 25, origin: { x: Math.random(), y: Math.random() * 0.4 } });
  }, SMALL_BURST_EVERY_MS);
  return () => {
    clearTimeout(sides);
    clearInterval(small);
    confetti.reset();
  };
}

const ROUND_BURSTS = [
  { particleCount: 80, angle: 60, spread: 55, origin: { x: 0, y: 0.65 } },
  { particleCount: 80, angle: 120, spread: 55, origin: { x: 1, y: 0.65 } },
  { particleCount: 120, spread: 360, startVelocity: 30, origin: { x: 0.5, y: 0.4 } },
] as const;

/**
 * Rounds of three bursts (one from each side, one all round), each after a random delay of
 * up to 2 s; a round every 8 s while the document is visible. Answers its stop.
 */
export function celebrateInRounds(): () => void {
  const pending = new Set<ReturnType<typeof setTimeout>>();
  const round = () => {
    if (document.visibilityState !== "visible") return;
    for (const burst of ROUND_BURSTS) {
      const timer = setTimeout(() => {
        pending.delete(timer);
        void confetti({ ...shared, ...burst });
      }, Math.random() * ROUND_DELAY_UP_TO_MS);
      pending.add(timer);
    }
  };
  round();
  const rounds = setInterval(round, ROUND_EVERY_MS);
  return () => {
    clearInterval(rounds);
    pending.forEach(clearTimeout);
    confetti.reset();
  };
}
