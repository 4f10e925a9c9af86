import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { advanceClock, nextClock } from "./queueClock";

describe("queue clock", () => {
  it("is strictly increasing and never behind wall time, even when time goes back", () => {
    fc.assert(
      fc.property(fc.nat(), fc.array(fc.integer({ min: 0, max: 2 ** 45 }), { minLength: 1, maxLength: 50 }), (start, nows) => {
        let clock = start;
        for (const now of nows) {
          const next = advanceClock(clock, now);
          expect(next).toBeGreaterThan(clock);
          expect(next).toBeGreaterThanOrEqual(now);
          clock = next;
        }
      }),
    );
  });

  it("follows wall time when it moves forward", () => {
    const first = nextClock(1_000);
    expect(nextClock(1_000)).toBe(first + 1);
    expect(nextClock(5_000_000_000_000)).toBe(5_000_000_000_000);
    expect(nextClock(1)).toBe(5_000_000_000_001);
  });
});
