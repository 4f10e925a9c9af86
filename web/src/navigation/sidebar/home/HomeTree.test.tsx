import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, render, renderHook, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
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
import { useMemberPrefetch } from "./useMemberPrefetch";
import { useLayoutWriter } from "./useTreeLayout";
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

  it("mounts only the rows near the visible part of a long tree", async () => {
    const many = Array.from({ length: 400 }, (_, index) => env(1000 + index));
    renderTree("/c/ent-u", { "GET /folder": () => HttpResponse.json({ ...ANSWER, folders: [], environments: many, favorite_environments: [], sidebar_style: {} }) });
    const tree = await screen.findByRole("list", { name: "Ambientes" });
    await within(tree).findByRole("button", { name: "Env 1000" });
    const mounted = tree.querySelectorAll("[data-item]").length;
    expect(mounted).toBeGreaterThan(10);
    expect(mounted).toBeLessThan(100);
    expect(Number.parseFloat(tree.style.paddingBottom)).toBe((400 - mounted) * 32);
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

describe("the member prefetch", () => {
  it("waits for the pointer to rest, never repeats within 15 seconds and skips the current environment", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"], shouldAdvanceTime: true });
    const calls = answerApi({ "GET /permission-environment/see-permissions/30": () => HttpResponse.json([]), "GET /permission-environment/see-permissions/31": () => HttpResponse.json([]) });
    const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: 0 } } });
    const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
    const { result } = renderHook(() => useMemberPrefetch(31), { wrapper });
    const fetched = () => calls.filter((call) => call.path.startsWith("/permission-environment")).map((call) => call.path);
    const hover = async (ms: number) => {
      result.current.hoverStart(30);
      await vi.advanceTimersByTimeAsync(ms);
      result.current.hoverEnd(30);
    };

    await hover(1_000);
    expect(fetched()).toEqual([]);
    await hover(2_000);
    await result.current.prefetch(30);
    expect(fetched()).toHaveLength(1);
    queryClient.clear();
    await hover(2_000);
    await result.current.prefetch(30);
    await result.current.prefetch(31);
    expect(fetched()).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(15_000);
    await result.current.prefetch(30);
    expect(fetched()).toEqual(["/permission-environment/see-permissions/30", "/permission-environment/see-permissions/30"]);
  });
});

describe("the layout saves", () => {
  it("never lets an older save's answer replace a newer layout", async () => {
    const answers: ((body: unknown) => void)[] = [];
    answerApi({ "PUT /folder/sidebar-style": (call) => new Promise((resolve) => answers.push(() => resolve(HttpResponse.json({ data: call.body })))) });
    const queryClient = new QueryClient();
    queryClient.setQueryData(queryKeys.folders(2, 4), ANSWER);
    const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
    const { result } = renderHook(() => useLayoutWriter(2, 4), { wrapper });
    const first = result.current.writeLayout({ ambiente_20: 0 });
    const second = result.current.writeLayout({ ambiente_20: 1 });
    await waitFor(() => expect(answers).toHaveLength(2));
    answers[1]?.(null);
    await second;
    answers[0]?.(null);
    await first;
    expect(result.current.currentLayout()).toEqual({ ambiente_20: 1 });
  });
});

describe("the row menus", () => {
  const openMenu = async (label: string) => userEvent.click(await screen.findByRole("button", { name: label }));

  it("hides folder menus and add buttons from members", async () => {
    renderTree("/c/ent-u", { "GET /auth/permission": () => HttpResponse.json({ role: "membro" }) });
    await screen.findByRole("button", { name: "Suporte", expanded: true });
    expect(screen.queryByRole("button", { name: /^Opções da pasta/ })).toBeNull();
    expect(screen.queryByRole("button", { name: "Adicionar ambiente" })).toBeNull();
    expect(screen.getByRole("button", { name: "Opções de Env 12" })).toBeTruthy();
  });

  it("opens a row's menu from the keyboard", async () => {
    renderTree("/c/ent-u");
    (await screen.findByRole("button", { name: "Opções de Env 12" })).focus();
    await userEvent.keyboard("{Enter}");
    expect(await screen.findByRole("menuitem", { name: "Copiar link" })).toBeTruthy();
  });

  it("copies the row's own environment link", async () => {
    const writeText = vi.fn(async () => undefined);
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    renderTree("/c/ent-u/e/u-20/list");
    await openMenu("Opções de Env 12");
    await userEvent.click(await screen.findByRole("menuitem", { name: "Copiar link" }));
    expect(writeText).toHaveBeenCalledWith(`${window.location.origin}/open?to=${encodeURIComponent("/c/ent-u/e/u-12/k")}`);
  });

  it("edits a sub-folder keeping its parent", async () => {
    const { calls } = renderTree("/c/ent-u/e/u-13/k", { "PUT /folder/3": () => HttpResponse.json({}) });
    await openMenu("Opções da pasta Leads");
    await userEvent.click(await screen.findByRole("menuitem", { name: "Editar" }));
    const name = await screen.findByRole("textbox", { name: "Nome da pasta" });
    await userEvent.clear(name);
    await userEvent.type(name, "Leads quentes");
    await userEvent.click(screen.getByRole("button", { name: "Salvar" }));
    await waitFor(() => expect(calls.find((call) => call.method === "PUT")?.body).toEqual({ name: "Leads quentes", parent_id: 1, emoji: "", color: null }));
  });

  it.each([
    ["a delete that succeeds shows its toast after the answer", 200, "success", "Pasta excluída com sucesso!", false],
    ["a delete that fails puts the folder back", 500, "error", "Ocorreu um erro inesperado.", true],
  ] as const)("%s", async (_case, status, kind, message, kept) => {
    const shown = vi.spyOn(toast, kind);
    let answer: (response: Response) => void = () => undefined;
    let deleted = false;
    renderTree("/c/ent-u", {
      "GET /folder": () => HttpResponse.json(deleted ? { ...ANSWER, folders: ANSWER.folders.slice(0, 1) } : ANSWER),
      "DELETE /folder/2": () => new Promise((resolve) => (answer = resolve)),
    });
    await openMenu("Opções da pasta Suporte");
    await userEvent.click(await screen.findByRole("menuitem", { name: "Excluir" }));
    await userEvent.click(await screen.findByRole("button", { name: "Excluir" }));
    await waitFor(() => expect(screen.queryByRole("button", { name: "Suporte", expanded: true })).toBeNull());
    expect(shown).not.toHaveBeenCalledWith(message);
    deleted = !kept;
    answer(HttpResponse.json({}, { status }));
    await waitFor(() => expect(shown).toHaveBeenCalledWith(message));
    expect(screen.queryByRole("button", { name: "Suporte", expanded: true }) !== null).toBe(kept);
  });
});
