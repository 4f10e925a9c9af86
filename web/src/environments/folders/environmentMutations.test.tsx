import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Environment } from "../../core/currentEnvironment/environment";
import { queryKeys } from "../../core/query/queryKeys";
import { toast } from "../../kit/toast";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { runQueue } from "../../offline/queue/runQueue";
import { answerApi } from "../../test/apiAnswers";
import { useDeleteEnvironmentMutation, useUpdateEnvironmentMutation } from "./environmentMutations";

const selected = { current: null as Environment | null };
const context = { setEnvironment: vi.fn(), refreshEnvironment: vi.fn(() => Promise.resolve()) };
vi.mock("../../core/currentEnvironment/environmentContext", () => ({ useEnvironmentContext: () => ({ ...context, environment: selected.current }) }));

const env = (id: number, fields: Partial<Environment> = {}) => ({ id, uuid: `u-${id}`, name: `E${id}`, card_painel_size: "sidebar", photo: "🚀", color: "", folder_id: null, ...fields }) as Environment;
const FOLDERS = {
  folders: [{ folder: { id: 6, name: "F", parent_id: null, environments: [env(9, { folder_id: 6, breadcrumb: [{ id: 6, name: "F", type: "FOLDER" }] })], children: [] } }],
  environments: [env(10)],
  favorite_environments: [],
};
const FOLDERS_KEY = queryKeys.folders(2, 4);

function setUp() {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  queryClient.setQueryData(FOLDERS_KEY, structuredClone(FOLDERS));
  queryClient.setQueryData(queryKeys.environments(2), [env(9, { folder_id: 6 }), env(10)]);
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
  return { queryClient, wrapper };
}

const inFolder = (queryClient: QueryClient) => (queryClient.getQueryData(FOLDERS_KEY) as typeof FOLDERS).folders[0]?.folder.environments ?? [];
const topLevel = (queryClient: QueryClient) => (queryClient.getQueryData(FOLDERS_KEY) as typeof FOLDERS).environments;

beforeEach(() => clearOfflineStore());
afterEach(async () => {
  selected.current = null;
  vi.clearAllMocks();
  await runQueue();
});

describe("useUpdateEnvironmentMutation", () => {
  it("patches every cache and the selected environment at once, and restores them all on failure", async () => {
    let answer = () => HttpResponse.json({ message: "Alguns dados não são válidos." }, { status: 422 });
    let seenInCache: unknown;
    const { queryClient, wrapper } = setUp();
    answerApi({ "PUT /environment/9": () => ((seenInCache = inFolder(queryClient)[0]), answer()), "PUT /environment/10": () => answer() });
    selected.current = env(9, { folder_id: 6, breadcrumb: [] });
    const error = vi.spyOn(toast, "error");
    const { result } = renderHook(() => useUpdateEnvironmentMutation(), { wrapper });
    await act(() => result.current.mutateAsync({ environmentId: 9, enterpriseId: 2, name: "Novo", photo: null, color: "#000", folderId: "7" }).catch(() => undefined));
    expect(seenInCache).toMatchObject({ name: "Novo", photo: "", color: "#000", folder_id: 7 });
    expect(seenInCache).not.toHaveProperty("breadcrumb");
    expect(context.setEnvironment).toHaveBeenNthCalledWith(1, expect.objectContaining({ name: "Novo", folder_id: 7 }));
    expect(context.setEnvironment).toHaveBeenLastCalledWith(selected.current);
    expect(inFolder(queryClient)).toEqual(FOLDERS.folders[0]?.folder.environments);
    expect(queryClient.getQueryData(queryKeys.environments(2))).toEqual([env(9, { folder_id: 6 }), env(10)]);
    expect(error).toHaveBeenCalledWith("Algo deu errado. Tente novamente mais tarde.");

    answer = () => HttpResponse.json({});
    // a top-level environment is patched too, its missing icon as empty text
    await act(() => result.current.mutateAsync({ environmentId: 10, enterpriseId: 2, name: "Dez", folderId: null }));
    expect(topLevel(queryClient)[0]).toMatchObject({ name: "Dez", photo: "", color: "" });
  });
  it("leaves a list that arrived while the refused edit was on its way as it arrived", async () => {
    const { queryClient, wrapper } = setUp();
    const arrived = [env(9, { folder_id: 6, name: "Do servidor" }), env(10), env(11)];
    answerApi({
      "PUT /environment/9": () => {
        queryClient.setQueryData(queryKeys.environments(2), arrived);
        return HttpResponse.json({ message: "Alguns dados não são válidos." }, { status: 422 });
      },
    });
    const { result } = renderHook(() => useUpdateEnvironmentMutation(), { wrapper });
    await act(() => result.current.mutateAsync({ environmentId: 9, enterpriseId: 2, name: "Novo", folderId: 6 }).catch(() => undefined));
    expect(queryClient.getQueryData(queryKeys.environments(2))).toEqual(arrived);
    expect(inFolder(queryClient)).toEqual(FOLDERS.folders[0]?.folder.environments);
  });
});

describe("useDeleteEnvironmentMutation", () => {
  it.each([
    ["removes the environment at once and keeps it gone", () => HttpResponse.json({}), []],
    ["puts it back when the delete is refused", () => HttpResponse.json({ message: "último" }, { status: 403 }), [9]],
  ])("%s", async (_case, answer, left) => {
    const { queryClient, wrapper } = setUp();
    let seen: unknown;
    answerApi({ "DELETE /environment/9": () => ((seen = inFolder(queryClient)), answer()) });
    const { result } = renderHook(() => useDeleteEnvironmentMutation(2), { wrapper });
    act(() => result.current.mutate({ environmentId: 9, options: { migrate_shared_cards: true } }));
    await waitFor(() => expect(result.current.isIdle).toBe(false));
    await waitFor(() => expect(result.current.isPending).toBe(false), { timeout: 10_000 });
    expect(seen).toEqual([]);
    expect(inFolder(queryClient).map((environment) => environment.id)).toEqual(left);
    if (left.length) expect((result.current.error as { response?: { status?: number } }).response?.status).toBe(403);
  });
});
