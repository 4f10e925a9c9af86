// The sidebar tree in Chromium with 2,000 environments in 200 folders over three levels, all
// open, in a scroll area of a sidebar's height: the first render, a toggle of the first folder
// (which holds 110 rows), and the re-render of a drop's optimistic layout.
// Run with: npm run bench (React's development build), or with NODE_ENV=production for the
// build the application ships. Steps are flushed with flushSync, which both builds support.
import { notifyManager, QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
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
  const container = document.body.appendChild(document.createElement("div"));
  const root = createRoot(container);
  flushSync(() =>
    root.render(
      <QueryClientProvider client={queryClient}>
        <MemoryRouter initialEntries={["/c/ent-u"]}>
          <SidebarProvider>
            <div style={{ height: 800, overflowY: "auto" }}>
              <HomeTree />
            </div>
          </SidebarProvider>
        </MemoryRouter>
      </QueryClientProvider>,
    ),
  );
  const unmount = () => {
    root.unmount();
    container.remove();
  };
  return { queryClient, container, unmount };
}

describe(`environment tree of ${nextEnvironment} environments in ${nextFolder} folders`, () => {
  bench("first render", () => {
    mount().unmount();
  });

  const mounted = mount();
  afterAll(() => mounted.unmount());
  const firstFolder = () => [...mounted.container.querySelectorAll("button")].find((button) => button.textContent === "Pasta 1");

  bench("a folder toggle", () => {
    flushSync(() => firstFolder()?.click());
  });

  let turn = 0;
  bench("a drop's optimistic re-order", () => {
    turn += 1;
    const reordered = { ...layout, folder_1: { position: turn % 2 === 0 ? 1 : 500, sort: {}, is_open: true } };
    flushSync(() => void mounted.queryClient.setQueryData(KEY, { ...ANSWER, sidebar_style: reordered }));
  });
});
