// The sidebar tree in Chromium with 2,000 environments in 200 folders over three levels, all




// open, in a scroll area of a sidebar's height: the first render, a toggle of the first folder
// (which holds 110 rows), and the re-render of a drop's optimistic layout.
// Run with: npm run bench
import { notifyManager, QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterAll, bench, describe, vi } from "vitest";
import type { Environment } from "../../../core/currentEnvironment/environment";
import { queryKeys } from "../../../core/query/queryKeys";
import type { Folder, FolderAnswer } from "../../../environments/environmentRecords";
import { SidebarProvider } from "../../../kit/ui/sidebar";
import { HomeTree } from "./HomeTree";

vi.mock("../../../core/session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 4 } }) }));
vi.mock("../../../core/enterprise/enterpriseContext", () => ({
  useEnterpriseContext: () => ({ enterprise: { id: 2, uuid: "ent-u" } }),
  useOptionalEnterpriseContext: () => ({ enterprise: { id: 2, uuid: "ent-u" } }),
}));

// cache changes reach the tree within the measured step
notifyManager.setScheduler((callback) => callback());

const TOP_FOLDERS = 20;
const PER_FOLDER = 10;

let nextEnvironment = 0;
const environments = (count: number): Environment[] =>
  Array.from({ length: count }, () => {
    const id = ++nextEnvironment;
    return { id, uuid: `u-${id}`, name: `Ambiente ${id}` } as Environment;
  });

// 20 top-level folders, each with 3 sub-folders, each with 2 sub-sub-folders: 200 folders of 10 environments.
let nextFolder = 0;
function folder(level: number, parentId: number | null): Folder {
  const id = ++nextFolder;
  const children = level === 0 ? 3 : level === 1 ? 2 : 0;
  return { id, name: `Pasta ${id}`, parent_id: parentId, environments: environments(PER_FOLDER), children: Array.from({ length: children }, () => folder(level + 1, id)) };
}

const folders = Array.from({ length: TOP_FOLDERS }, () => folder(0, null));
const layout: Record<string, unknown> = {};
for (let id = 1; id <= nextFolder; id++) layout[`folder_${id}`] = { position: id, sort: {}, is_open: true };
const ANSWER: FolderAnswer = { folders: folders.map((entry) => ({ folder: entry })), environments: [], favorite_environments: [], sidebar_style: layout };
const KEY = queryKeys.folders(2, 4);

function mount() {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  queryClient.setQueryData(KEY, ANSWER);
  const view = render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={["/c/ent-u"]}>
        <SidebarProvider>
          <div style={{ height: 800, overflowY: "auto" }}>
            <HomeTree />
          </div>
        </SidebarProvider>
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return { queryClient, view };
}

describe(`environment tree of ${nextEnvironment} environments in ${nextFolder} folders`, () => {
  bench("first render", () => {
    mount().view.unmount();
  });

  const mounted = mount();
  afterAll(() => mounted.view.unmount());
  bench("a folder toggle", () => {
    act(() => void fireEvent.click(screen.getByRole("button", { name: "Pasta 1" })));
  });

  let turn = 0;
  bench("a drop's optimistic re-order", () => {
    turn += 1;
    const reordered = { ...layout, folder_1: { position: turn % 2 === 0 ? 1 : 500, sort: {}, is_open: true } };
    act(() => void mounted.queryClient.setQueryData(KEY, { ...ANSWER, sidebar_style: reordered }));
  });
});
