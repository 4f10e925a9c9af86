import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { afterEach, describe, expect, it, vi } from "vitest";
import { answerApi } from "../../../test/apiAnswers";
import { columnVisibilityKey, useColumnVisibility } from "./useColumnVisibility";

const PATH = "/environment/preferences/column-visibility";

function answerPreferences(server: Record<string, boolean>) {
  return answerApi({ [`GET ${PATH}`]: () => HttpResponse.json({ data: server }), [`PATCH ${PATH}`]: () => HttpResponse.json({}) });
}

const patches = (calls: ReturnType<typeof answerApi>) => calls.filter((call) => call.method === "PATCH").map((call) => call.body);

afterEach(() => vi.useRealTimers());

describe("useColumnVisibility", () => {
  it("starts from the browser copy and lets a non-empty server copy replace it", async () => {
    window.localStorage.setItem(columnVisibilityKey("list", "env-a"), JSON.stringify({ title: false }));
    window.localStorage.setItem(columnVisibilityKey("list", "env-b"), "{broken");
    answerPreferences({ priority: false });
    const { result, rerender } = renderHook(({ uuid }) => useColumnVisibility("list", uuid), { initialProps: { uuid: "env-a" } });
    expect(result.current.columnVisibility).toEqual({ title: false });
    await waitFor(() => expect(result.current.columnVisibility).toEqual({ priority: false }));
    expect(JSON.parse(window.localStorage.getItem(columnVisibilityKey("list", "env-a")) ?? "{}")).toEqual({ priority: false });
    rerender({ uuid: "env-b" });
    await waitFor(() => expect(result.current.columnVisibility).toEqual({ priority: false }));
  });

  it("keeps an empty server copy from replacing the browser copy", async () => {
    window.localStorage.setItem(columnVisibilityKey("kanban", "env-a"), JSON.stringify({ tags: false }));
    const calls = answerPreferences({});
    const { result } = renderHook(() => useColumnVisibility("kanban", "env-a"));
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(result.current.columnVisibility).toEqual({ tags: false });
  });

  it("sends the whole state 1000 ms after the last change", async () => {
    const calls = answerPreferences({});
    const { result } = renderHook(() => useColumnVisibility("kanban", "env-a"));
    await waitFor(() => expect(calls).toHaveLength(1));
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    act(() => result.current.setColumnVisibilityValue("tags", false));
    act(() => vi.advanceTimersByTime(900));
    act(() => result.current.setColumnVisibilityValue("priority", false));
    act(() => vi.advanceTimersByTime(999));
    expect(patches(calls)).toEqual([]);
    act(() => vi.advanceTimersByTime(1));
    vi.useRealTimers();
    await waitFor(() => expect(patches(calls)).toEqual([{ column_visibility: { tags: false, priority: false } }]));
  });

  it.each([
    ["the environment changes", (view: { rerender: (props: { uuid: string }) => void }) => view.rerender({ uuid: "env-b" })],
    ["the view unmounts", (view: { unmount: () => void }) => view.unmount()],
  ])("sends a pending write at once when %s", async (_case, leave) => {
    const calls = answerPreferences({});
    const view = renderHook(({ uuid }) => useColumnVisibility("kanban", uuid), { initialProps: { uuid: "env-a" } });
    await waitFor(() => expect(calls).toHaveLength(1));
    act(() => view.result.current.setColumnVisibilityValue("tags", false));
    leave(view as never);
    await waitFor(() => expect(patches(calls)).toEqual([{ column_visibility: { tags: false } }]));
  });
});
