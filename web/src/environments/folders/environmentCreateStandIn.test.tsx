// A new environment made through the dialog, against the real stand-in: the environment,
// its columns in their order and the board view row end up on the service, and a create
// sent again is adopted through its 409.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { awaitEnvironmentCreate, createEnvironmentViaQueue } from "../environmentOps";
import { runQueue } from "../../offline/queue/runQueue";
import { signIn } from "../../test/session";
import { forwardApiToStandIn, standInForThisFile } from "../../test/standInProcess";
import { CreateFolderOrEnvironmentDialog } from "./CreateFolderOrEnvironmentDialog";

vi.mock("../../core/session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 1 } }) }));
vi.mock("../../core/enterprise/enterpriseContext", () => ({ useEnterpriseContext: () => ({ enterprise: { id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01" } }) }));

const standIn = standInForThisFile();

interface Records {
  environments: { id: number; uuid: string; name: string }[];
  view_rows: { all_view_id: unknown; user_id: number; environment_id: number }[];
}

const control = async <T,>(path: string): Promise<T> => (await fetch(`${standIn.apiUrl}/__standin${path}`)).json() as Promise<T>;

beforeEach(async () => {
  await clearOfflineStore();
  signIn({ token: "fixture-token-ana" });
  forwardApiToStandIn(standIn);
});
afterEach(() => runQueue());

it("leaves the environment, its columns in order and the view row on the service; a repeat is adopted", async () => {
  render(
    <QueryClientProvider client={new QueryClient({ defaultOptions: { queries: { retry: false } } })}>
      <MemoryRouter>
        <CreateFolderOrEnvironmentDialog open onOpenChange={() => undefined} />
      </MemoryRouter>
    </QueryClientProvider>,
  );
  const user = userEvent.setup();
  await user.click(screen.getByRole("tab", { name: "Novo ambiente" }));
  await user.type(screen.getByPlaceholderText("Digite o nome do ambiente"), "Compras");
  await user.click(screen.getByRole("button", { name: "Cadastrar" }));

  const created = await vi.waitFor(
    async () => {
      const records = await control<Records>("/environments/records");
      const environment = records.environments.find((candidate) => candidate.name === "Compras");
      if (!environment) throw new Error("the environment is not on the service yet");
      expect(records.view_rows).toEqual([{ id: expect.any(Number), all_view_id: "1", user_id: 1, environment_id: environment.id }]);
      return environment;
    },
    { timeout: 15_000 },
  );
  const { columns } = await control<{ columns: { environment_id: number; name: string; sort: number }[] }>("/cards/records");
  const own = columns.filter((column) => column.environment_id === created.id).sort((a, b) => a.sort - b.sort);
  expect(own.map((column) => column.name)).toEqual(["Pendentes", "Em progresso", "Concluída"]);

  await clearOfflineStore();
  const repeat = await createEnvironmentViaQueue({ uuid: created.uuid, name: "Compras", userId: 1, enterpriseId: 3, permission: "public" });
  await expect(awaitEnvironmentCreate(repeat)).resolves.toMatchObject({ needsRefetch: true, environment: { id: created.id, uuid: created.uuid } });
}, 30_000);
