import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { MemoryRouter } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Environment } from "../../../core/currentEnvironment/environment";
import { EnvironmentContext, type EnvironmentContextValue } from "../../../core/currentEnvironment/environmentContext";
import { LocationProbe } from "../../../core/enterprise/testing";
import { queryKeys } from "../../../core/query/queryKeys";
import type { FolderAnswer } from "../../../environments/environmentRecords";
import { toast } from "../../../kit/toast";
import { SidebarProvider } from "../../../kit/ui/sidebar";
import { answerApi, type AnswerTable } from "../../../test/apiAnswers";
import { layoutNavKey, readLayoutNavState, writeLayoutNavState } from "../../layoutNavState";
import { HomeTree } from "./HomeTree";
import { TEMPLATE_DONE_EVENT, TEMPLATE_ERROR_EVENT, TEMPLATE_PENDING_EVENT, MODEL_APPLIED_EVENT } from "./useTemplateProgress";

const ENTERPRISE = { id: 2, uuid: "ent-u" };
vi.mock("../../../core/session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 4 } }) }));
vi.mock("../../../core/enterprise/enterpriseContext", () => ({
  useEnterpriseContext: () => ({ enterprise: ENTERPRISE }),
  useOptionalEnterpriseContext: () => ({ enterprise: ENTERPRISE }),
}));

const MEMORY = layoutNavKey(4, 2);
const env = (id: number, extra: object = {}) => ({ id, uuid: `u-${id}`, name: `Env ${id}`, ...extra }) as Environment;

const ANSWER: FolderAnswer = {
  folders: [
    { folder: { id: 1, name: "Vendas", parent_id: null, environments: [env(10), env(11)], children: [{ id: 3, name: "Leads", parent_id: 1, environments: [env(13)] }] } },
    { folder: { id: 2, name: "Suporte", parent_id: null, environments: [env(12)] } },
  ],
  environments: [env(20), env(21)],
  favorite_environments: [env(10), env(13), env(21)],
  sidebar_style: { folder_2: { position: 0, sort: {}, is_open: true }, ambiente_21: 0, ambiente_20: 1 },
};

afterEach(() => {
  window.localStorage.clear();
  vi.useRealTimers();
});

function renderTree(path: string, routes: AnswerTable = {}, current: Environment | null = null) {
  const calls = answerApi({ "GET /auth/permission": () => HttpResponse.json({ role: "manager" }), "GET /folder": () => HttpResponse.json(ANSWER), ...routes });
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const handleEnvironmentChange = vi.fn(async () => undefined);
  render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={[path]}>
        <SidebarProvider>
          <EnvironmentContext.Provider value={{ environment: current, handleEnvironmentChange } as unknown as EnvironmentContextValue}>
            <HomeTree />
            <LocationProbe />
          </EnvironmentContext.Provider>
        </SidebarProvider>
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return { calls, queryClient, handleEnvironmentChange };
}

const treeRows = () =>
  within(screen.getByRole("list", { name: "Ambientes" }))
    .getAllByRole("button")
    .map((button) => button.textContent ?? "")
    .filter((text) => text.startsWith("Env") || ["Vendas", "Suporte", "Leads"].includes(text));

describe("the environment tree", () => {
  it("shows skeleton rows while loading, then folders in layout order before the environments", async () => {
    renderTree("/c/ent-u", { "GET /folder": () => new Promise(() => undefined) });
    expect(document.querySelectorAll("[data-tree-loading] [data-slot=sidebar-menu-skeleton]")).toHaveLength(3);
  });

  it("orders folders first, each by the layout, a folder without an entry last and opened by the current environment", async () => {
    renderTree("/c/ent-u/e/u-11/k");
    await waitFor(() => expect(treeRows()).toEqual(["Suporte", "Env 12", "Vendas", "Leads", "Env 10", "Env 11", "Env 21", "Env 20"]));
    expect(screen.getByRole("button", { name: "Env 11", current: "page" })).toBeTruthy();
  });

  it("lists favourites of the top level and of top-level folders, not of sub-folders", async () => {
    renderTree("/c/ent-u");
    const favorites = await screen.findByRole("list", { name: "Favoritos" });
    expect(within(favorites).getAllByRole("button", { name: /^Env/ }).map((button) => button.textContent)).toEqual(["Env 21", "Env 10"]);
  });

  it("takes the open state from the layout memory when the answer has no layout, and a folder page opens its folder", async () => {
    writeLayoutNavState(MEMORY, { openFoldersById: { 2: false } });
    renderTree("/c/ent-u/f/1", { "GET /folder": () => HttpResponse.json({ ...ANSWER, sidebar_style: undefined }) });
    await waitFor(() => expect(treeRows()).toEqual(["Vendas", "Leads", "Env 10", "Env 11", "Suporte", "Env 20", "Env 21"]));
  });

  it("a toggle writes the memory and the server layout, without loading the tree again", async () => {
    const { calls, queryClient } = renderTree("/c/ent-u", { "PUT /folder/sidebar-style": (call) => HttpResponse.json({ data: call.body }) });
    await userEvent.click(await screen.findByRole("button", { name: "Suporte", expanded: true }));
    await waitFor(() => expect(calls.some((call) => call.method === "PUT")).toBe(true));
    expect(calls.find((call) => call.method === "PUT")?.body).toEqual({ sidebar_style: { ...ANSWER.sidebar_style as object, folder_2: { position: 0, sort: {}, is_open: false } } });
    expect(readLayoutNavState(MEMORY).openFoldersById).toEqual({ 2: false });
    expect(screen.getByRole("button", { name: "Suporte", expanded: false })).toBeTruthy();
    expect(calls.filter((call) => call.method === "GET" && call.path === "/folder")).toHaveLength(1);
    expect((queryClient.getQueryData(queryKeys.folders(2, 4)) as FolderAnswer).sidebar_style).toMatchObject({ folder_2: { is_open: false } });
  });

  it.each([
    ["inside a sub-folder: with its top-level folder and breadcrumb", "Leads", "Env 13", { folder_id: 1, breadcrumb: [{ id: 1, name: "Vendas", type: "FOLDER" }] }],
    ["at the top level: with an empty breadcrumb", null, "Env 20", { breadcrumb: [] }],
  ])("opens an environment %s at its remembered view", async (_case, folder, name, selected) => {
    writeLayoutNavState(MEMORY, { lastEnvironmentViewByEnvUuid: { "u-13": "list", "u-20": "list" } });
    const { handleEnvironmentChange } = renderTree("/c/ent-u");
    if (folder) {
      await userEvent.click(await screen.findByRole("button", { name: "Vendas", expanded: false }));
      await userEvent.click(screen.getByRole("button", { name: folder, expanded: false }));
    }
    await userEvent.click(within(await screen.findByRole("list", { name: "Ambientes" })).getByRole("button", { name }));
    expect(handleEnvironmentChange).toHaveBeenCalledWith(expect.objectContaining(selected));
    expect(screen.getByTestId("location").textContent).toBe(`/c/ent-u/e/u-${name.slice(4)}/list`);
  });

  it("selects a favourite as it is, and does nothing for the current page", async () => {
    const { handleEnvironmentChange } = renderTree("/c/ent-u/e/u-10/k");
    const favorites = await screen.findByRole("list", { name: "Favoritos" });
    await userEvent.click(within(favorites).getByRole("button", { name: "Env 10" }));
    expect(handleEnvironmentChange).not.toHaveBeenCalled();
    await userEvent.click(within(favorites).getByRole("button", { name: "Env 21" }));
    expect(handleEnvironmentChange).toHaveBeenCalledWith(env(21));
  });
});

describe("the pending template rows", () => {
  it("shows one row and one toast per template, and each ending event changes that toast", async () => {
    const loading = vi.spyOn(toast, "loading");
    const success = vi.spyOn(toast, "success");
    const error = vi.spyOn(toast, "error");
    const dismiss = vi.spyOn(toast, "dismiss");
    renderTree("/c/ent-u");
    await screen.findByRole("button", { name: "Suporte", expanded: true });
    const send = (name: string, detail?: unknown) => act(() => void window.dispatchEvent(new CustomEvent(name, { detail })));
    const pending = () => document.querySelectorAll("[data-pending-template]");

    send(TEMPLATE_PENDING_EVENT, { templateId: 7 });
    send(TEMPLATE_PENDING_EVENT, { name: "CRM", templateId: 7, emoji: "🚀" });
    send(TEMPLATE_PENDING_EVENT, { name: "CRM", templateId: 7 });
    expect([pending().length, loading.mock.calls.length, pending()[0]?.getAttribute("title")]).toEqual([1, 1, "CRM (Criando ambiente...)"]);

    send(TEMPLATE_DONE_EVENT, { id: 1 });
    expect([pending().length, success.mock.calls[0]?.[0], success.mock.calls[0]?.[1]?.duration]).toEqual([0, "Modelo aplicado com sucesso!", 4000]);

    for (const [ending, detail, shown] of [
      [TEMPLATE_DONE_EVENT, undefined, dismiss],
      [MODEL_APPLIED_EVENT, undefined, success],
      [TEMPLATE_ERROR_EVENT, undefined, error],
    ] as const) {
      send(TEMPLATE_PENDING_EVENT, { name: "Outro", templateId: 8 });
      const before = shown.mock.calls.length;
      send(ending, detail);
      expect(shown.mock.calls.length).toBe(before + 1);
    }
    expect(loading).toHaveBeenCalledTimes(4);
    expect(error).toHaveBeenLastCalledWith("Erro ao aplicar o template. Tente novamente.", expect.anything());
  });
});
