import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../../core/query/queryKeys";
import { toast } from "../../../kit/toast";
import { answerApi } from "../../../test/apiAnswers";
import { setFilterPaused } from "./filterPause";
import { emptyBoardFilter, type BoardFilter } from "./boardFilter";
import { offersSaveForAll, useEnvironmentDefaultFilter } from "./defaultFilter";

const filterOf = (fields: Partial<BoardFilter>): BoardFilter => ({ ...emptyBoardFilter(), ...fields });
const ANA = { id: 1, name: "Ana" };

function renderDefaultFilter(answerPut: () => Response | Promise<Response>) {
  let release: () => void = () => undefined;
  const held = new Promise<void>((resolve) => (release = resolve));
  const calls = answerApi({
    "GET /environments/9/default-filter": () =>
      HttpResponse.json({ kanban: { filter: { tags: ["1"] }, updated_at: "2025-01-01T00:00:00Z", updated_by: { id: 2, name: "Bia" } } }),
    "PUT /environments/9/default-filter": async () => {
      await held;
      return answerPut();
    },
  });
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
  const view = renderHook(() => useEnvironmentDefaultFilter({ environmentId: 9, viewKey: "kanban", author: ANA }), { wrapper });
  const cached = () => queryClient.getQueryData<Record<string, { filter: BoardFilter; updated_by: unknown }>>(queryKeys.environmentDefaultFilter(9))?.kanban;
  return { ...view, calls, release, cached, queryClient };
}

describe("the environment's default filter", () => {
  it.each([
    ["an empty URL filter", filterOf({ tags: ["1"] }), filterOf({}), false],
    ["a URL filter the default already holds", filterOf({ tags: ["1", "2"] }), filterOf({ tags: ["2"] }), false],
    ["a new value", filterOf({ tags: ["1"] }), filterOf({ tags: ["2"] }), true],
    ["a later date", filterOf({ duedate_from: "2025-01-01" }), filterOf({ duedate_from: "2025-02-01" }), true],
    ["no default yet", null, filterOf({ status: ["pending"] }), true],
  ])("offers saving for everybody with %s: %s", (_case, defaults, url, offered) => {
    expect(offersSaveForAll(defaults, url)).toBe(offered);
  });

  it("shows a save at once, pauses nothing, and keeps the answer's author", async () => {
    const { result, calls, release, cached, queryClient } = renderDefaultFilter(() =>
      HttpResponse.json({ kanban: { filter: { tags: ["1", "5"] }, updated_at: "2025-03-03T00:00:00Z", updated_by: { id: 1, name: "Ana Souza" } } }),
    );
    await waitFor(() => expect(result.current.filter?.tags).toEqual(["1"]));
    setFilterPaused(queryClient, 9, "kanban", true);
    const done = vi.fn();
    const success = vi.spyOn(toast, "success");
    let saving: Promise<void> = Promise.resolve();
    act(() => {
      saving = result.current.saveForAll(filterOf({ tags: ["5"] }), done);
    });
    await waitFor(() => expect(cached()?.filter.tags).toEqual(["1", "5"]));
    expect(cached()?.updated_by).toEqual(ANA);
    release();
    await act(() => saving);
    expect(calls.find((call) => call.method === "PUT")?.query).toEqual({ view: "kanban" });
    expect(calls.find((call) => call.method === "PUT")?.body).toMatchObject({ filter: { tags: ["1", "5"] } });
    expect(cached()?.updated_by).toEqual({ id: 1, name: "Ana Souza" });
    expect(done).toHaveBeenCalled();
    expect(result.current.paused).toBe(false);
    expect(success).toHaveBeenCalledWith("Filtros adicionados ao ambiente");
  });

  it.each([
    ["the server's message", () => HttpResponse.json({ message: "Somente gerentes" }, { status: 403 }), "Somente gerentes"],
    ["the default text", () => HttpResponse.json({}, { status: 409 }), "Erro ao remover valor do filtro"],
  ])("restores the map when removing a value fails, showing %s", async (_case, answer, text) => {
    const { result, release, cached } = renderDefaultFilter(answer);
    await waitFor(() => expect(result.current.filter?.tags).toEqual(["1"]));
    const error = vi.spyOn(toast, "error");
    let removing: Promise<void> = Promise.resolve();
    act(() => {
      removing = result.current.removeValue("tags", "1");
    });
    await waitFor(() => expect(cached()?.filter.tags).toEqual([]));
    release();
    await act(() => removing);
    expect(cached()?.filter.tags).toEqual(["1"]);
    expect(error).toHaveBeenCalledWith(text);
  });
});
