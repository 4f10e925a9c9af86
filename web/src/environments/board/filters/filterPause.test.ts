import { QueryClient } from "@tanstack/react-query";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { clearFilterPauses, isFilterPaused, setFilterPaused, subscribeFilterPauses, toggleFilterPause } from "./filterPause";

describe("default-filter pauses", () => {
  beforeEach(clearFilterPauses);

  it("stores the pause per environment and view, tells subscribers and refetches the boards", () => {
    const queryClient = new QueryClient();
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");
    const heard = vi.fn();
    const stop = subscribeFilterPauses(heard);
    toggleFilterPause(queryClient, 7, "kanban");
    expect(window.sessionStorage.getItem("env-filter-main-paused:7:kanban")).toBe("1");
    expect([isFilterPaused(7, "kanban"), isFilterPaused(7, "list")]).toEqual([true, false]);
    expect(invalidate.mock.calls.map(([filters]) => filters?.queryKey)).toEqual([["environment-board"], ["cards-per-day"], ["pipeline-cards-by-column"]]);
    toggleFilterPause(queryClient, 7, "kanban");
    expect(window.sessionStorage.getItem("env-filter-main-paused:7:kanban")).toBeNull();
    expect(heard).toHaveBeenCalledTimes(2);
    stop();
  });

  it("keeps at most 200 entries in memory, reading the oldest again from storage", () => {
    const queryClient = new QueryClient();
    setFilterPaused(queryClient, 1, "kanban", true);
    for (let id = 2; id <= 201; id += 1) isFilterPaused(id, "kanban");
    window.sessionStorage.removeItem("env-filter-main-paused:1:kanban");
    expect(isFilterPaused(1, "kanban")).toBe(false);
    window.sessionStorage.setItem("env-filter-main-paused:201:kanban", "1");
    expect(isFilterPaused(201, "kanban")).toBe(false);
  });

  it("forgets every pause at sign-in, in memory too", () => {
    setFilterPaused(new QueryClient(), 3, "list", true);
    window.sessionStorage.setItem("other", "x");
    clearFilterPauses();
    expect(isFilterPaused(3, "list")).toBe(false);
    expect(window.sessionStorage.getItem("other")).toBe("x");
  });
});
