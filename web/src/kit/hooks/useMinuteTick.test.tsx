import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { useMinuteTick } from "./useMinuteTick";

function Clock({ label }: { label: string }) {
  const tick = useMinuteTick();
  return <span data-testid={label}>{new Date(tick).toISOString()}</span>;
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date("2025-03-10T12:00:20.000Z"));
});

afterEach(() => vi.useRealTimers());

it("ticks every subscriber from one timer, 50 ms after each full minute, and stops without listeners", () => {
  const { unmount } = render(
    <>
      <Clock label="a" />
      <Clock label="b" />
    </>,
  );
  expect(vi.getTimerCount()).toBe(1);

  act(() => vi.advanceTimersByTime(39_999));
  expect(screen.getByTestId("a")).toHaveTextContent("2025-03-10T12:00:20.000Z");
  act(() => vi.advanceTimersByTime(51));
  expect(screen.getByTestId("a")).toHaveTextContent("2025-03-10T12:01:00.050Z");
  expect(screen.getByTestId("b")).toHaveTextContent("2025-03-10T12:01:00.050Z");

  act(() => vi.advanceTimersByTime(60_000));
  expect(screen.getByTestId("a")).toHaveTextContent("2025-03-10T12:02:00.050Z");

  unmount();
  expect(vi.getTimerCount()).toBe(0);
});
