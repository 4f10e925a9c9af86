import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../../core/query/queryKeys";
import { answerApi } from "../../../test/apiAnswers";
import type { EnvironmentView } from "../../records/boardRecords";
import { sortedJson, useViewDisplaySettingsSync, type DisplaySettings } from "./useViewDisplaySettingsSync";

interface Props {
  viewId: number;
  saved: DisplaySettings | null | undefined;
  current: DisplaySettings;
}

const view = (id: number, display_settings: DisplaySettings): EnvironmentView => ({
  id,
  environment_id: 9,
  name: `V${id}`,
  type: "galery",
  visibility: "public",
  is_default: false,
  filters: null,
  display_settings,
});

function renderSync(initial: Props, answer: () => Response | Promise<Response> = () => HttpResponse.json({ data: {} })) {
  const calls = answerApi({
    "PUT /environments/9/views/1/display-settings": answer,
    "PUT /environments/9/views/2/display-settings": answer,
    "GET /environments/9/views": () => HttpResponse.json({ data: [view(1, { size: "M" }), view(2, {})] }),
  });
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  queryClient.setQueryData(queryKeys.environmentViews(9), [view(1, { size: "M" }), view(2, {})]);
  const onRestore = vi.fn();
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
  const hook = renderHook(
    ({ viewId, saved, current }: Props) => useViewDisplaySettingsSync({ environmentId: 9, viewId, savedSettings: saved, currentSettings: current, onRestore }),
    { wrapper, initialProps: initial },
  );
  const sent = () => calls.filter((call) => call.method === "PUT").map((call) => [call.path, call.body]);
  return { ...hook, onRestore, sent, queryClient };
}

beforeEach(() => vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] }));
afterEach(() => vi.useRealTimers());

async function settle() {
  vi.useRealTimers();
  await new Promise((resolve) => setTimeout(resolve, 50));
}

describe("useViewDisplaySettingsSync", () => {
  it("restores without writing back, then saves once the view reported its restored state with defaults", async () => {
    const { rerender, onRestore, sent } = renderSync({ viewId: 1, saved: undefined, current: { size: "M", cols: 3 } });
    rerender({ viewId: 1, saved: { size: "G" }, current: { size: "M", cols: 3 } });
    expect(onRestore).toHaveBeenCalledWith({ size: "G" });
    rerender({ viewId: 1, saved: { size: "G" }, current: { cols: 3, size: "G" } });
    act(() => vi.advanceTimersByTime(1000));
    expect(sent()).toEqual([]);
    rerender({ viewId: 1, saved: { size: "G" }, current: { cols: 4, size: "G" } });
    act(() => vi.advanceTimersByTime(600));
    await settle();
    await waitFor(() => expect(sent()).toEqual([["/environments/9/views/1/display-settings", { display_settings: { cols: 4, size: "G" } }]]));
  });

  it("keeps the page's defaults for empty saved settings and saves the first change", async () => {
    const { rerender, onRestore, sent } = renderSync({ viewId: 1, saved: {}, current: { size: "M" } });
    expect(onRestore).not.toHaveBeenCalled();
    rerender({ viewId: 1, saved: {}, current: { size: "P" } });
    act(() => vi.advanceTimersByTime(600));
    await settle();
    await waitFor(() => expect(sent()).toEqual([["/environments/9/views/1/display-settings", { display_settings: { size: "P" } }]]));
  });

  it("saves a change to the first view when the user switches within 600 ms", async () => {
    const { rerender, sent } = renderSync({ viewId: 1, saved: null, current: { size: "M" } });
    rerender({ viewId: 1, saved: null, current: { size: "G" } });
    act(() => vi.advanceTimersByTime(300));
    rerender({ viewId: 2, saved: undefined, current: { size: "G" } });
    await settle();
    await waitFor(() => expect(sent()).toEqual([["/environments/9/views/1/display-settings", { display_settings: { size: "G" } }]]));
  });

  it("shows a save in the cached list at once and restores it on failure", async () => {
    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => (release = resolve));
    const { rerender, queryClient } = renderSync({ viewId: 1, saved: null, current: { size: "M" } }, async () => {
      await held;
      return HttpResponse.json({}, { status: 500 });
    });
    const cached = () => queryClient.getQueryData<EnvironmentView[]>(queryKeys.environmentViews(9))?.[0]?.display_settings;
    rerender({ viewId: 1, saved: null, current: { size: "P" } });
    act(() => vi.advanceTimersByTime(600));
    vi.useRealTimers();
    await waitFor(() => expect(cached()).toEqual({ size: "P" }));
    release();
    await waitFor(() => expect(cached()).toEqual({ size: "M" }));
  });

  it("compares settings as key-sorted JSON", () => {
    expect(sortedJson({ b: 1, a: { d: 2, c: [3, { f: 1, e: 0 }] } })).toBe(sortedJson({ a: { c: [3, { e: 0, f: 1 }], d: 2 }, b: 1 }));
  });
});
