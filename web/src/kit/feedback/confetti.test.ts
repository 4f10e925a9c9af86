import confetti from "canvas-confetti";
import { afterEach, describe, expect, it, vi } from "vitest";
import { celebrate, celebrateInRounds } from "./confetti";

vi.mock("canvas-confetti", () => ({ default: Object.assign(vi.fn(), { reset: vi.fn() }) }));

afterEach(() => {
  vi.useRealTimers();
  vi.mocked(confetti).mockClear();
});

describe("the celebration", () => {
  it("bursts, adds two side bursts 300 ms later and small bursts every 100 ms for a second", () => {
    vi.useFakeTimers();
    celebrate();
    const calls = () => vi.mocked(confetti).mock.calls.map(([options]) => options ?? {});
    expect(calls()).toHaveLength(1);
    vi.advanceTimersByTime(299);
    expect(calls()).toHaveLength(3);
    vi.advanceTimersByTime(1);
    expect(calls().filter((options) => options.angle !== undefined).map((options) => options.origin?.x)).toEqual([0, 1]);
    vi.advanceTimersByTime(2_000);
    // One burst, two side bursts and the small ones at 100 to 900 ms.
    expect(calls()).toHaveLength(12);
    expect(vi.mocked(confetti).mock.calls.every(([options]) => options?.disableForReducedMotion)).toBe(true);
  });

  it("stops at once and clears the screen", () => {
    vi.useFakeTimers();
    const stop = celebrate();
    stop();
    vi.advanceTimersByTime(2_000);
    expect(confetti).toHaveBeenCalledTimes(1);
    expect(confetti.reset).toHaveBeenCalled();
  });
});

describe("the rounds of the celebration", () => {
  it("bursts from both sides and all round within 2 s, again every 8 s only while the page is visible, until stopped", () => {
    vi.useFakeTimers();
    const stop = celebrateInRounds();
    vi.advanceTimersByTime(2_000);
    const origins = () => vi.mocked(confetti).mock.calls.map(([options]) => options?.origin?.x);
    expect(origins().sort()).toEqual([0, 0.5, 1]);
    vi.advanceTimersByTime(8_000);
    expect(confetti).toHaveBeenCalledTimes(6);

    const visibility = vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    vi.advanceTimersByTime(8_000);
    expect(confetti).toHaveBeenCalledTimes(6);
    visibility.mockRestore();

    stop();
    vi.advanceTimersByTime(16_000);
    expect(confetti).toHaveBeenCalledTimes(6);
    expect(confetti.reset).toHaveBeenCalled();
  });
});
