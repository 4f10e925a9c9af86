import { act, renderHook, waitFor } from "@testing-library/react";
import { NuqsTestingAdapter } from "nuqs/adapters/testing";
import type { ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { storedStateKey, useUrlStatePersistence } from "./urlStatePersistence";
import { BOARD_CLEARED_ON_SWITCH, BOARD_URL_FIELDS } from "./boardUrlFields";
import { clearedUrlState, useViewUrlState } from "./viewUrlState";

function renderBoard(search: string, environmentUuid = "env-a") {
  const onEnvironmentChange = vi.fn();
  const wrapper = ({ children }: { children: ReactNode }) => (
    <NuqsTestingAdapter hasMemory searchParams={search}>
      {children}
    </NuqsTestingAdapter>
  );
  const view = renderHook(
    ({ uuid }: { uuid: string }) => {
      const [state, setState] = useViewUrlState("board_", BOARD_URL_FIELDS);
      const persistence = useUrlStatePersistence({
        prefix: "board_",
        fields: BOARD_URL_FIELDS,
        environmentUuid: uuid,
        state,
        setState,
        clearedOnSwitch: BOARD_CLEARED_ON_SWITCH,
        onEnvironmentChange,
      });
      return { state, setState, ...persistence };
    },
    { wrapper, initialProps: { uuid: environmentUuid } },
  );
  return { ...view, onEnvironmentChange };
}

const stored = (uuid: string) => JSON.parse(window.sessionStorage.getItem(storedStateKey("board_", uuid)) ?? "null") as Record<string, unknown> | null;
const store = (uuid: string, value: unknown) => window.sessionStorage.setItem(storedStateKey("board_", uuid), JSON.stringify(value));

describe("the kanban's URL state per environment", () => {
  it.each([
    ["an address without board_ keys takes the stored state", "?other=1", { status: ["completed"], order: "desc" }],
    ["an address with a board_ key ignores it", "?board_status=pending", { status: ["pending"], order: "asc" }],
  ])("%s", async (_case, search, expected) => {
    store("env-a", { status: ["completed"], order: "desc" });
    const { result } = renderBoard(search);
    await waitFor(() => expect(result.current.state).toMatchObject(expected));
    expect(result.current.shownFor).toBe("env-a");
  });

  it("ignores a stored copy that is not JSON", async () => {
    window.sessionStorage.setItem(storedStateKey("board_", "env-a"), "{not json");
    const { result } = renderBoard("");
    await waitFor(() => expect(result.current.shownFor).toBe("env-a"));
    expect(result.current.state.status).toEqual([]);
  });

  it("saves the old environment on a switch and applies the new one's stored state", async () => {
    store("env-b", { tags: ["9"] });
    const { result, rerender, onEnvironmentChange } = renderBoard("?board_status=pending&board_order=desc");
    await waitFor(() => expect(stored("env-a")).toMatchObject({ status: ["pending"], order: "desc" }));
    rerender({ uuid: "env-b" });
    await waitFor(() => expect(result.current.state).toMatchObject({ tags: ["9"], status: [], order: "asc" }));
    expect(onEnvironmentChange).toHaveBeenCalledTimes(1);
    expect(stored("env-a")).toMatchObject({ status: ["pending"], order: "desc" });
  });

  it("clears the filters but keeps the sort and created_by when the new environment has nothing stored", async () => {
    const { result, rerender } = renderBoard("?board_status=pending&board_tags=1,2&board_search=ata&board_from=2025-01-01&board_order=desc&board_sort_by=created_at&board_created_by=5");
    await waitFor(() => expect(stored("env-a")).not.toBeNull());
    rerender({ uuid: "env-c" });
    await waitFor(() => expect(result.current.state.status).toEqual([]));
    expect(result.current.state).toMatchObject({ tags: [], search: "", from: null, order: "desc", sort_by: "created_at", created_by: ["5"] });
  });

  it("a reset forgets the stored copy and skips the next write", async () => {
    const { result, unmount } = renderBoard("?board_priority=Alta");
    await waitFor(() => expect(stored("env-a")).toMatchObject({ priority: ["Alta"] }));
    act(() => {
      result.current.reset();
      void result.current.setState(clearedUrlState(BOARD_URL_FIELDS));
    });
    await waitFor(() => expect(result.current.state.priority).toEqual([]));
    expect(stored("env-a")).toBeNull();
    unmount();
    expect(stored("env-a")).toBeNull();
  });

  it("writes the state once more when the view unmounts", async () => {
    const { result, unmount } = renderBoard("");
    await waitFor(() => expect(result.current.shownFor).toBe("env-a"));
    window.sessionStorage.clear();
    unmount();
    expect(stored("env-a")).toMatchObject({ order: "asc", tags: [] });
  });
});
