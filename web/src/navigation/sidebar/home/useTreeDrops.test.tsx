import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { renderHook } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../../core/query/queryKeys";
import type { FolderAnswer } from "../../../environments/environmentRecords";
import { toast } from "../../../kit/toast";
import { answerApi } from "../../../test/apiAnswers";
import type { DropPlan } from "./treeDrop";
import { useTreeDrops } from "./useTreeDrops";
import { useLayoutWriter } from "./useTreeLayout";

const KEY = queryKeys.folders(2, 4);
const ANSWER: FolderAnswer = {
  folders: [
    { folder: { id: 1, name: "A", parent_id: null, children: [{ id: 3, name: "C", parent_id: 1 }] } },
    { folder: { id: 2, name: "B", parent_id: null } },
  ],
  environments: [],
  favorite_environments: [],
  sidebar_style: {},
};
const NEST: DropPlan = { kind: "layout", layout: { folder_2: { is_open: true, sort: { folder_3: 0 } } }, folderMove: { folderId: 3, targetFolderId: 2 } };
const MOVE: DropPlan = { kind: "move-environment", environmentId: 9, targetFolderId: 1, position: 0 };
const ok = () => HttpResponse.json({});
const fails = () => HttpResponse.json({}, { status: 500 });

function setup() {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  queryClient.setQueryData(KEY, ANSWER);
  const invalidate = vi.spyOn(queryClient, "invalidateQueries");
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
  const { result } = renderHook(() => useTreeDrops(KEY, useLayoutWriter(2, 4)), { wrapper });
  return { queryClient, invalidate, drop: result.current };
}

describe("carrying out a drop", () => {
  it("moves a nested folder in the cached tree at once and sends its move once, beside the layout", async () => {
    const calls = answerApi({ "PUT /folder/sidebar-style": (call) => HttpResponse.json({ data: call.body }), "GET /folder/move-folder-to-folder": ok });
    const { queryClient, invalidate, drop } = setup();
    const done = drop(NEST);
    const cached = queryClient.getQueryData<FolderAnswer>(KEY);
    expect(cached?.folders.map(({ folder }) => [folder.id, (folder.children ?? []).map((child) => child.id)])).toEqual([
      [1, []],
      [2, [3]],
    ]);
    expect(cached?.sidebar_style).toEqual(NEST.kind === "layout" && NEST.layout);
    await done;
    expect(calls.filter((call) => call.path === "/folder/move-folder-to-folder").map((call) => call.query)).toEqual([{ folder_id: "3", folder_to_id: "2" }]);
    expect(invalidate).not.toHaveBeenCalled();
  });

  it.each([
    ["a failed layout save", NEST, { "PUT /folder/sidebar-style": fails, "GET /folder/move-folder-to-folder": ok }, "Erro ao mover item"],
    ["a failed folder move", NEST, { "PUT /folder/sidebar-style": ok, "GET /folder/move-folder-to-folder": fails }, "Erro ao mover pasta"],
    ["a failed environment move", MOVE, { "POST /folder/move-item": fails }, "Erro ao mover item"],
  ] as const)("%s refreshes the folder lists and says so", async (_case, plan, routes, message) => {
    const calls = answerApi(routes);
    const error = vi.spyOn(toast, "error");
    const { invalidate, drop } = setup();
    await drop(plan);
    expect(invalidate).toHaveBeenCalledWith({ queryKey: queryKeys.folders() });
    expect(error).toHaveBeenCalledWith(message);
    expect(calls.filter((call) => call.path === "/folder/move-folder-to-folder").length).toBeLessThanOrEqual(1);
  });
});
