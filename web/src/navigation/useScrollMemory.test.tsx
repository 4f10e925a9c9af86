import { act, fireEvent, render } from "@testing-library/react";
import { useRef } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { getScroll, setScroll } from "../core/lastPosition";
import { useScrollMemory } from "./useScrollMemory";

function List({ memoryKey, rows }: { memoryKey: string; rows: number }) {
  const ref = useRef<HTMLDivElement>(null);
  useScrollMemory(memoryKey, ref);
  return (
    <div ref={ref} data-testid="list">
      {Array.from({ length: rows }, (_, index) => (
        <p key={index}>{index}</p>
      ))}
    </div>
  );
}

const frame = () => act(() => vi.advanceTimersToNextFrame());

function scrollTo(list: HTMLElement, offset: number) {
  list.scrollTop = offset;
  fireEvent.scroll(list);
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "requestAnimationFrame", "cancelAnimationFrame"] });
});

afterEach(() => vi.useRealTimers());

describe("useScrollMemory", () => {
  it("applies the remembered offset now, in the next frames and while rows arrive during 4 s", async () => {
    setScroll("k", 300);
    const view = render(<List memoryKey="k" rows={1} />);
    const list = view.getByTestId("list");
    expect(list.scrollTop).toBe(300);

    list.scrollTop = 0; // the layout moved it back
    await frame();
    expect(list.scrollTop).toBe(300);

    for (let index = 0; index < 4; index += 1) await frame();
    list.scrollTop = 0;
    view.rerender(<List memoryKey="k" rows={2} />);
    await act(() => Promise.resolve());
    expect(list.scrollTop).toBe(300);

    await act(() => vi.advanceTimersByTimeAsync(4_000));
    list.scrollTop = 0;
    view.rerender(<List memoryKey="k" rows={3} />);
    await act(() => Promise.resolve());
    expect(list.scrollTop).toBe(0);
  });

  it.each(["wheel", "touchStart", "pointerDown", "keyDown"] as const)("stops restoring after a %s", async (interaction) => {
    setScroll("k", 300);
    const view = render(<List memoryKey="k" rows={1} />);
    const list = view.getByTestId("list");
    fireEvent[interaction](list);
    list.scrollTop = 40;
    await frame();
    view.rerender(<List memoryKey="k" rows={2} />);
    await act(() => Promise.resolve());
    expect(list.scrollTop).toBe(40);
  });

  it("saves the user's scrolling once per 250 ms with the latest offset, and at once on leaving", async () => {
    const view = render(<List memoryKey="k" rows={1} />);
    const list = view.getByTestId("list");
    scrollTo(list, 50); // not the user's: nothing is saved
    await act(() => vi.advanceTimersByTimeAsync(300));
    expect(getScroll("k")).toBeNull();

    fireEvent.wheel(list);
    scrollTo(list, 60);
    await act(() => vi.advanceTimersByTimeAsync(200));
    scrollTo(list, 80);
    expect(getScroll("k")).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(50));
    expect(getScroll("k")).toBe(80);

    scrollTo(list, 120);
    view.rerender(<List memoryKey="other" rows={1} />);
    expect(getScroll("k")).toBe(120);
    await act(() => vi.advanceTimersByTimeAsync(300));
    expect(getScroll("k")).toBe(120);
    expect(getScroll("other")).toBeNull();
  });

  it("stores nothing on leaving when the user never touched the list", () => {
    setScroll("k", 30);
    const view = render(<List memoryKey="k" rows={1} />);
    scrollTo(view.getByTestId("list"), 90);
    view.unmount();
    expect(getScroll("k")).toBe(30);
  });
});
