// The celebration's confetti: a burst from the middle, two side bursts 300 ms later and
// small bursts every 100 ms for one second. Nothing moves for a reader who asked for
// reduced motion.

import confetti from "canvas-confetti";

const SIDE_BURST_DELAY_MS = 300;
const SMALL_BURST_EVERY_MS = 100;
const SMALL_BURSTS_FOR_MS = 1000;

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
