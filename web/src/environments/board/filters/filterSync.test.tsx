import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { emptyBoardFilter, type BoardFilter } from "./boardFilter";
import { useFilterSync } from "./filterSync";

const tagged = (...tags: string[]): BoardFilter => ({ ...emptyBoardFilter(), tags });

interface Props {
  scope: string;
  ready: boolean;
  saved: BoardFilter | null;
  current: BoardFilter;
}

function renderSync(initial: Props) {
  const save = vi.fn((filter: BoardFilter) => Promise.resolve(filter));
  const apply = vi.fn();
  const view = renderHook((props: Props) => useFilterSync({ ...props, apply, save }), { initialProps: initial });
  const sentTags = () => save.mock.calls.map(([filter]) => filter.tags);
  return { ...view, save, apply, sentTags };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("restoring and saving a filter", () => {
  it("restores a saved filter into an empty view and saves nothing until the view shows it", () => {
    const { rerender, apply, save } = renderSync({ scope: "9::kanban", ready: true, saved: tagged("3"), current: emptyBoardFilter() });
    expect(apply).toHaveBeenCalledWith(tagged("3"));
    rerender({ scope: "9::kanban", ready: true, saved: tagged("3"), current: tagged("4") });
    act(() => vi.advanceTimersByTime(1000));
    expect(save).not.toHaveBeenCalled();
    rerender({ scope: "9::kanban", ready: true, saved: tagged("3"), current: tagged("3") });
    act(() => vi.advanceTimersByTime(1000));
    expect(save).not.toHaveBeenCalled();
    rerender({ scope: "9::kanban", ready: true, saved: tagged("3"), current: tagged("3", "5") });
    act(() => vi.advanceTimersByTime(1000));
    expect(save).toHaveBeenCalledWith(tagged("3", "5"));
  });

  it("saves the view's own filter 600 ms after the last change, also right after a load that restored nothing", () => {
    const { rerender, apply, sentTags } = renderSync({ scope: "9::kanban", ready: false, saved: null, current: tagged("1") });
    rerender({ scope: "9::kanban", ready: true, saved: tagged("2"), current: tagged("1") });
    expect(apply).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(600));
    expect(sentTags()).toEqual([["1"]]);
    rerender({ scope: "9::kanban", ready: true, saved: null, current: tagged("1", "7") });
    act(() => vi.advanceTimersByTime(599));
    rerender({ scope: "9::kanban", ready: true, saved: null, current: tagged("1", "8") });
    act(() => vi.advanceTimersByTime(599));
    expect(sentTags()).toEqual([["1"]]);
    act(() => vi.advanceTimersByTime(1));
    expect(sentTags()).toEqual([["1"], ["1", "8"]]);
  });

  it("sends a pending save at once when the scope changes and when the view unmounts", () => {
    const { rerender, unmount, sentTags } = renderSync({ scope: "9::kanban", ready: true, saved: null, current: tagged("1") });
    rerender({ scope: "9::kanban", ready: true, saved: null, current: tagged("2") });
    rerender({ scope: "10::kanban", ready: true, saved: null, current: tagged("2") });
    expect(sentTags()).toEqual([["2"]]);
    rerender({ scope: "10::kanban", ready: true, saved: null, current: tagged("6") });
    unmount();
    expect(sentTags()).toEqual([["2"], ["6"]]);
  });

  it("does not retry a failed save; the next change saves again", async () => {
    const save = vi.fn(() => Promise.reject(new Error("offline")));
    const { rerender } = renderHook((current: BoardFilter) => useFilterSync({ scope: "9::kanban", ready: true, saved: null, current, apply: vi.fn(), save }), {
      initialProps: tagged("1"),
    });
    await act(async () => vi.advanceTimersByTimeAsync(5000));
    expect(save).toHaveBeenCalledTimes(1);
    rerender(tagged("2"));
    await act(async () => vi.advanceTimersByTimeAsync(600));
    expect(save).toHaveBeenCalledTimes(2);
  });
});
