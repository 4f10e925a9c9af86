import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { runQueue } from "../../offline/queue/runQueue";
import { answerApi, type ApiCall } from "../../test/apiAnswers";
import { CreateFolderOrEnvironmentDialog } from "./CreateFolderOrEnvironmentDialog";
import { DeleteConfirmDialog } from "./DeleteConfirmDialog";
import { DeleteEnvironmentDialog } from "./DeleteEnvironmentDialog";
import { EnvironmentIcon } from "./EnvironmentIcon";
import { toast } from "../../kit/toast";

vi.mock("../../core/session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 4 } }) }));
vi.mock("../../core/enterprise/enterpriseContext", () => ({ useEnterpriseContext: () => ({ enterprise: { id: 2, uuid: "ent-uuid" } }) }));

const FOLDERS = { folders: [{ folder: { id: 6, name: "Comercial", parent_id: null, children: [] } }], environments: [], favorite_environments: [] };

beforeEach(async () => {
  await clearOfflineStore();
});
afterEach(async () => {
  vi.restoreAllMocks();
  await runQueue();
});

function openDialog(dialog = <CreateFolderOrEnvironmentDialog open onOpenChange={() => undefined} />) {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter>{dialog}</MemoryRouter>
    </QueryClientProvider>,
  );
  return queryClient;
}

const PREVIEW = {
  total: 3,
  destination_environments: [
    { id: 10, name: "Suporte", cards: 1 },
    { id: 11, name: "Financeiro", cards: 2 },
  ],
  custom_fields: { total: 0 },
  cards: [{ was_trashed: true }, { becomes_root_task: true, has_custom_fields: true }, {}],
};

describe("creating an environment", () => {
  it("creates the environment, then its three columns on its uuid in order, then view 1, and seeds the board view", async () => {
    const calls = answerApi({
      "GET /folder": () => HttpResponse.json(FOLDERS),
      "POST /environment": (call) => HttpResponse.json({ environment: { id: 31, ...(call.body as object) } }),
      "POST /pipeline": (call) => HttpResponse.json({ pipeline: { id: 90 + calls.length, ...(call.body as object) } }),
      "POST /view-pipeline-user": () => HttpResponse.json({ data: { id: 1 } }),
    });
    const queryClient = openDialog();
    const user = userEvent.setup();
    await user.click(screen.getByRole("tab", { name: "Novo ambiente" }));
    const submit = screen.getByRole("button", { name: "Cadastrar" });
    expect(submit).toBeDisabled();
    await user.type(screen.getByPlaceholderText("Digite o nome do ambiente"), "Vendas");
    await user.click(screen.getByRole("option", { name: "Comercial" }));
    await user.click(submit);
    await waitFor(() => expect(calls.filter((call) => call.path === "/view-pipeline-user")).toHaveLength(1), { timeout: 15_000 });
    const writes = calls.filter((call: ApiCall) => call.method === "POST");
    const created = writes[0]?.body as { uuid: string };
    expect(writes.map((call) => call.path)).toEqual(["/environment", "/pipeline", "/pipeline", "/pipeline", "/view-pipeline-user"]);
    expect(writes[0]?.body).toMatchObject({ name: "Vendas", user_id: 4, enterprise_id: 2, permission: "public", folder_id: 6, lead: true, color: "#3b82f6" });
    expect(writes.slice(1, 4).map((call) => call.body)).toEqual(
      ["Pendentes", "Em progresso", "Concluída"].map((name) => expect.objectContaining({ name, environment_id: 31 })),
    );
    expect(writes[4]?.body).toEqual({ all_view_id: "1", user_id: 4, environment_id: 31 });
    expect(queryClient.getQueryData(queryKeys.environmentViews(created.uuid))).toEqual([
      { id: `optimistic-${created.uuid}`, environment_id: 0, name: "Oportunidade", type: "kanban", visibility: "public", is_default: true, filters: null },
    ]);
  }, 30_000);
});

describe("failures", () => {
  it("confirms the environment and warns once for each column that fails for good", async () => {
    answerApi({
      "GET /folder": () => HttpResponse.json(FOLDERS),
      "POST /environment": (call) => HttpResponse.json({ environment: { id: 31, ...(call.body as object) } }),
      "POST /pipeline": () => HttpResponse.json({ message: "Nome de coluna inválido." }, { status: 422 }),
      "POST /view-pipeline-user": () => HttpResponse.json({ data: { id: 1 } }),
    });
    const warning = vi.spyOn(toast, "warning");
    const success = vi.spyOn(toast, "success");
    openDialog();
    const user = userEvent.setup();
    await user.click(screen.getByRole("tab", { name: "Novo ambiente" }));
    await user.type(screen.getByPlaceholderText("Digite o nome do ambiente"), "Vendas");
    await user.click(screen.getByRole("button", { name: "Cadastrar" }));
    await waitFor(() => expect(warning).toHaveBeenCalledTimes(3), { timeout: 15_000 });
    expect(warning).toHaveBeenCalledWith("Nome de coluna inválido.");
    expect(success).toHaveBeenCalledWith("Nova base de dados criada com sucesso!");
  }, 30_000);

  it("puts the previous icon back and says so when the icon change fails", async () => {
    answerApi({ "PUT /environment/color/emoji": () => HttpResponse.json({ message: "x" }, { status: 422 }) });
    const error = vi.spyOn(toast, "error");
    openDialog(<EnvironmentIcon environment={{ id: 9, name: "Vendas", photo: "🚀", color: "" }} interactive />);
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Vendas" }));
    await user.click(await screen.findByRole("tab", { name: "Cor" }));
    await user.click(screen.getByRole("button", { name: "Selecionar cor Blue" }));
    await waitFor(() => expect(error).toHaveBeenCalledWith("Algo deu errado. Tente novamente mais tarde."), { timeout: 10_000 });
    expect(screen.getByRole("button", { name: "Vendas" })).toHaveTextContent("🚀");
  });
});

describe("deleting an environment", () => {
  const openDelete = () => openDialog(<DeleteEnvironmentDialog environment={{ id: 9, name: "Vendas" }} enterpriseId={2} onClose={() => undefined} />);

  it("shows the shared cards kept or deleted as the switches say, and sends the choice", async () => {
    const calls = answerApi({
      "GET /environment/9/shared-cards-preview": () => HttpResponse.json(PREVIEW),
      "DELETE /environment/9": () => HttpResponse.json({}),
    });
    openDelete();
    const box = await screen.findByRole("region", { name: "Tarefas compartilhadas" });
    expect(box).toHaveTextContent("3 tarefas compartilhadas não serão excluídas");
    expect(box).toHaveTextContent("1 tarefa vai para Suporte");
    expect(box).toHaveTextContent("2 tarefas vão para Financeiro");
    expect(box).toHaveTextContent("1 tarefa será restaurada da lixeira");
    expect(box).toHaveTextContent("1 subtarefa se tornará tarefa principal");
    const user = userEvent.setup();
    await user.click(screen.getByRole("switch", { name: "Levar os campos personalizados" }));
    expect(box).toHaveTextContent("As tarefas serão transferidas sem os campos personalizados");
    await user.click(screen.getByRole("switch", { name: "Manter as tarefas compartilhadas" }));
    expect(box).toHaveTextContent("3 tarefas compartilhadas serão excluídas junto");
    expect(box).toHaveTextContent("Elas somem também dos outros ambientes onde estão compartilhadas.");
    expect(screen.queryByRole("switch", { name: "Levar os campos personalizados" })).toBeNull();
    await user.click(screen.getByRole("button", { name: "Excluir" }));
    await waitFor(() => expect(calls.find((call) => call.method === "DELETE")?.body).toEqual({ migrate_shared_cards: false, copy_custom_fields: false, copy_field_files: false }), {
      timeout: 10_000,
    });
  });

  it("opens the replacement form when the last environment may not go", async () => {
    answerApi({
      "GET /environment/9/shared-cards-preview": () => HttpResponse.json({ total: 0, destination_environments: [] }),
      "DELETE /environment/9": () => HttpResponse.json({ message: "último" }, { status: 403 }),
      "GET /folder": () => HttpResponse.json(FOLDERS),
    });
    openDelete();
    await userEvent.setup().click(await screen.findByRole("button", { name: "Excluir" }));
    expect(await screen.findByRole("alert", {}, { timeout: 10_000 })).toHaveTextContent("Crie um novo ambiente para substituir o atual");
    expect(screen.queryByRole("tab", { name: "Nova pasta" })).toBeNull();
    expect(screen.queryByRole("listbox", { name: "Pasta" })).toBeNull();
  });
});

describe("the delete confirmation", () => {
  it.each([
    ["Excluir pasta e todas as suas notas", [[], [7, 8]]],
    ["Excluir apenas a pasta e preservar as notas", [[7, 8], []]],
  ])("with %s hands the note ids over", async (choice, lists) => {
    const onConfirm = vi.fn();
    render(<DeleteConfirmDialog open onOpenChange={() => undefined} title="Excluir pasta" itemName="" folderNoteIds={[7, 8]} onConfirm={onConfirm} />);
    expect(screen.getByText('Deseja deletar este item? "Sem nome" Esta ação é irreversível.')).toBeInTheDocument();
    const user = userEvent.setup();
    await user.click(screen.getByLabelText(choice));
    await user.click(screen.getByRole("button", { name: "Excluir" }));
    expect(onConfirm).toHaveBeenCalledWith(...lists);
  });
});
