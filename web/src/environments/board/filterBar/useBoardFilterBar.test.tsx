import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { NuqsTestingAdapter } from "nuqs/adapters/testing";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Environment } from "../../../core/currentEnvironment/environment";
import { apiClient } from "../../../core/http/clients";
import { testTranslations } from "../../../kit/testing/renderKit";
import { answerApi } from "../../../test/apiAnswers";
import type { FilterItem } from "./filterBarTypes";
import { clearFilterPauses } from "../filters/filterPause";
import { KANBAN_SECTIONS } from "../../views/kanban/kanbanFilterSections";
import { useBoardFilterBar } from "./useBoardFilterBar";

const selected = { current: null as Environment | null };
vi.mock("../../../core/currentEnvironment/environmentContext", () => ({ useEnvironmentContext: () => ({ environment: selected.current }) }));
vi.mock("../../../core/session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 1, name: "Ana" } }) }));

const environment = (role: string): Environment => ({ id: 9, uuid: "env-9", name: "Vendas", card_painel_size: "sidebar", user_permission: { role_environment: role } });

function renderKanban(role: string, search = "") {
  selected.current = environment(role);
  const calls = answerApi({
    "GET /environments/9/default-filter": () => HttpResponse.json({ kanban: { filter: { priority: ["Alta"], duedate: { from: "2025-01-01" } }, updated_by: { id: 2, name: "Bia" } } }),
    "GET /environments/9/my-session-filters": () => HttpResponse.json({}),
    "PUT /environments/9/my-session-filters": () => HttpResponse.json({}),
    "PUT /environments/9/default-filter": () => HttpResponse.json({}),
    "GET /environments/9/views": () => HttpResponse.json({ data: [] }),
    "GET /environment/9/tags": () => HttpResponse.json({ tags: [{ id: 2, name: "Zeta" }, { id: 1, name: "alfa" }] }),
    "GET /environment/9/card-creators": () => HttpResponse.json({ data: [{ id: 5, name: "Caio" }] }),
    "GET /inputs/9": () => HttpResponse.json({ inputs: [{ id: 4, name: "Valor", type: "number", hide: 0, view_option: "BOTH" }] }),
    "GET /permission-environment/see-permissions/9": () => HttpResponse.json([{ role_environment: "owner", user: { id: 2, name: "Bia" } }]),
    "GET /environment/preferences/column-visibility": () => HttpResponse.json({ data: {} }),
  });
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <I18nextProvider i18n={testTranslations()}>
      <QueryClientProvider client={queryClient}>
        <NuqsTestingAdapter hasMemory searchParams={search}>
          {children}
        </NuqsTestingAdapter>
      </QueryClientProvider>
    </I18nextProvider>
  );
  const view = renderHook(() => useBoardFilterBar("board_", "kanban", KANBAN_SECTIONS, { viewId: null, onManageEnvironment: vi.fn(), onNewTask: vi.fn() }), { wrapper });
  mounted.current = { unmount: view.unmount, calls };
  return { ...view, calls };
}

const mounted: { current: { unmount: () => void; calls: ReturnType<typeof answerApi> } | null } = { current: null };

// The view sends a pending save as it unmounts: let every save it started arrive while the answers are in place.
afterEach(async () => {
  const view = mounted.current;
  mounted.current = null;
  if (!view) return;
  const arrived = () => view.calls.filter((call) => call.method === "PUT").length;
  const before = arrived();
  const started = vi.spyOn(apiClient, "put");
  view.unmount();
  await waitFor(() => expect(arrived()).toBeGreaterThanOrEqual(before + started.mock.calls.length));
});

beforeEach(clearFilterPauses);

const item = (items: FilterItem[] | undefined, key: string) => items?.find((entry) => entry.key === key);

describe("the kanban's filter bar", () => {
  it("offers its sections in order with their options and merges the default filter into what is sent", async () => {
    const { result } = renderKanban("complete_access", "?board_tags=2");
    await waitFor(() => expect(result.current.bar.environmentDefaultFilter?.main).toBeDefined());
    const { bar } = result.current;
    expect(bar.filters?.map((entry) => entry.label)).toEqual(["Responsável", "Criado por", "Prioridade", "Datas", "Etiquetas", "Status"]);
    const tags = item(bar.filters, "tags");
    expect(tags?.type === "multi-select" && tags.options.map((option) => option.label)).toEqual(["alfa", "Zeta", "Sem tag"]);
    expect(result.current.filters).toMatchObject({ tags: ["2"], priority: ["Alta"], duedate_from: "2025-01-01" });
    expect(bar.environmentDefaultFilter?.main?.items.map((criterion) => [criterion.label, criterion.values.map((value) => value.label)])).toEqual([
      ["Prioridade", ["Alta"]],
      ["Prazo de entrega", ["≥ 2025-01-01"]],
    ]);
    expect(bar.saveAsEnvDefault).toBeDefined();
    expect(bar.manage_environment).toBeDefined();
    await waitFor(() => expect(item(result.current.bar.filters, "responsible")).toMatchObject({ options: [{ value: "2", name: "Bia" }] }));
    expect(result.current.bar.columnVisibility?.columns.map((column) => column.id)).toContain("input_4");
  });

  it.each([
    ["a value the default filter already holds, paused", "?board_priority=Alta", true, false],
    ["a new value, paused", "?board_priority=Baixa", true, true],
    ["a value the default filter already holds", "?board_priority=Alta", false, false],
  ])("offers saving for everybody with %s: %s", async (_case, search, paused, offered) => {
    if (paused) window.sessionStorage.setItem("env-filter-main-paused:9:kanban", "1");
    const { result } = renderKanban("owner", search);
    await waitFor(() => expect(result.current.bar.environmentDefaultFilter?.main?.isPaused).toBe(paused));
    expect(result.current.bar.saveAsEnvDefault !== undefined).toBe(offered);
    expect(result.current.filters.duedate_from).toBe(paused ? null : "2025-01-01");
  });

  it("picking Sem tag after two tags leaves only no_tags", async () => {
    const { result } = renderKanban("edit", "?board_tags=1,2");
    await waitFor(() => expect(result.current.filters.tags).toContain("1"));
    const tags = item(result.current.bar.filters, "tags");
    if (tags?.type !== "multi-select") throw new Error("no tag section");
    act(() => {
      tags.onChange(["no_tags"]);
    });
    await waitFor(() => expect(result.current.filters.tags).toEqual(["no_tags"]));
  });

  it("gives users below complete access no save for everybody, no removal and no settings", async () => {
    const { result } = renderKanban("edit", "?board_status=pending");
    await waitFor(() => expect(result.current.bar.environmentDefaultFilter?.main).toBeDefined());
    expect(result.current.bar.saveAsEnvDefault).toBeUndefined();
    expect(result.current.bar.environmentDefaultFilter?.main?.removeValue).toBeUndefined();
    expect(result.current.bar.manage_environment).toBeUndefined();
    expect(result.current.bar.add_new).toBeDefined();
  });
});
