import { act, screen, waitFor, within } from "@testing-library/react";
import type { Editor } from "@tiptap/core";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { useLayoutEffect } from "react";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { planLimitDialog } from "../../core/planLimitDialog";
import { stubCommandListDom } from "../../test/commandListDom";
import { stubResizeObserver } from "../../kit/testing/stubResizeObserver";
import { toast } from "../../kit/toast";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import type { AnswerTable, ApiCall } from "../../test/apiAnswers";
import { ACME, renderTaskDetails, SUPORTE, VENDAS } from "../taskDetails/taskDetailsTesting";
import { CreateTaskDialog, type CreateTaskDialogProps } from "./CreateTaskDialog";
import { useTaskCreation, type TaskFields } from "./useTaskCreation";

beforeAll(() => {
  stubResizeObserver();
  stubCommandListDom();
});

beforeEach(async () => {
  await clearOfflineStore();
  toast.dismiss();
  planLimitDialog.close();
});

const CAIO = { id: 21, name: "Caio Ramos", email: "caio@example.com" };
const column = (id: number, name: string, environment = VENDAS.id) => ({ id, uuid: `column-${id}`, name, sort: id, environment_id: environment });
const NEW_UUID_ANSWER = { id: 5001, uuid: "5a5a5a5a-0000-4000-8000-000000005001", title: "Nova", card_pivots: [{ id: 1001 }] };
const taskPage = (cards: unknown[]) => HttpResponse.json({ card: { data: cards, current_page: 1, next_page_url: null } });
const PARENT = { id: 6, uuid: "6b6b6b6b-0000-4000-8000-000000000006", title: "Contrato", card_pivots: [{ id: 60, environment: { id: SUPORTE.id, name: "Suporte" }, column: { id: 101, name: "Entrada" } }] };

const VENDAS_TASK = { id: 7, uuid: "7c7c7c7c-0000-4000-8000-000000000007", title: "Proposta", card_pivots: [{ id: 70, environment: { id: VENDAS.id, name: "Vendas" }, column: { id: 91, name: "A fazer" } }] };
const NOTE_CONTENT = JSON.stringify([{ type: "p", children: [{ text: "Ligar para " }, { type: "a", url: "user:21", children: [{ text: "@Caio" }] }, { type: "a", url: "user:all", children: [{ text: "@todos" }] }] }]);

// The first opening loads the dialog's modules, slow on a loaded machine.
const SLOW = { timeout: 10_000 };

function renderDialog({ path, routes = {}, props = {} }: { path?: string; routes?: AnswerTable; props?: Partial<CreateTaskDialogProps> } = {}) {
  const onClose = vi.fn();
  const onCreated = vi.fn();
  const frame = renderTaskDetails({
    path,
    routes: {
      "GET /environment/user": () => HttpResponse.json({ environments: [VENDAS, SUPORTE] }),
      "GET /environments/by-permission": () => HttpResponse.json({ environments: [VENDAS, SUPORTE] }),
      [`GET /pipeline/get-all/${VENDAS.id}`]: () => HttpResponse.json({ pipelines: [column(91, "A fazer"), column(92, "Feito")] }),
      [`GET /pipeline/get-all/${SUPORTE.id}`]: () => HttpResponse.json({ pipelines: [column(101, "Entrada", SUPORTE.id)] }),
      "GET /card/all-card/3": () => taskPage([PARENT, VENDAS_TASK]),
      "GET /stripe/plan-details": () => HttpResponse.json({ data: { limits: [] } }),
      ...routes,
    },
    children: <CreateTaskDialog isOpen onClose={onClose} onCreated={onCreated} {...props} />,
  });
  return { ...frame, onClose, onCreated };
}

const HOME = `/c/${ACME.uuid}/home`;
const button = (name: string) => screen.getByRole("button", { name });
const typeTitle = async (title: string) => userEvent.type(await screen.findByRole("textbox", { name: "Nome da tarefa" }, SLOW), title);
const option = (name: RegExp | string) => screen.findByRole("option", { name }, SLOW);
const posted = (calls: ApiCall[], path: string) => calls.filter((call) => call.method !== "GET" && call.path === path);

describe("the create-task dialog", () => {
  it("creates a private task with Criar e abrir, after keeping the buttons off for a title of blanks", async () => {
    const { calls, onClose, onCreated, steering } = renderDialog({
      path: HOME,
      routes: { "POST /card/create-private-card": () => HttpResponse.json({ card: { ...NEW_UUID_ANSWER, private: true, card_pivots: [] } }, { status: 201 }) },
    });
    await typeTitle("   ");
    expect(button("Criar")).toBeDisabled();
    expect(button("Criar e abrir")).toBeDisabled();
    expect(screen.getByRole("combobox")).toHaveTextContent("Privado para você");
    await userEvent.type(screen.getByRole("textbox", { name: "Nome da tarefa" }), "Pessoal");
    await userEvent.click(button("Criar e abrir"));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(posted(calls, "/card/create-private-card")[0]).toMatchObject({ body: { title: "Pessoal", sort: 0, priority: "", enterprise_id: 3, user_id: 1, date: null } });
    expect(onCreated).toHaveBeenCalledWith({ cardId: 5001, environmentId: null, pipelineId: null, deleteNote: false });
    await waitFor(() => expect(steering.details.isOpen).toBe(true));
    expect(await screen.findByText("Tarefa criada com sucesso!")).toBeInTheDocument();
  });

  it("keeps the dialog and its title when a private task is refused", async () => {
    const { onClose } = renderDialog({ path: HOME, routes: { "POST /card/create-private-card": () => HttpResponse.json({ message: "no" }, { status: 500 }) } });
    await typeTitle("Pessoal");
    await userEvent.click(button("Criar"));
    expect(await screen.findByText("Não foi possível criar um card")).toBeInTheDocument();
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByRole("textbox", { name: "Nome da tarefa" })).toHaveValue("Pessoal");
  });

  it("inside an environment, creates in its first column and sends the recurrence draft with that place", async () => {
    const { calls, onClose, onCreated } = renderDialog({
      routes: {
        "POST /card": () => HttpResponse.json({ card: NEW_UUID_ANSWER }, { status: 201 }),
        "PUT /card/recurrent/config": (call) => HttpResponse.json(call.body as Record<string, unknown>),
      },
    });
    await typeTitle("Nova");
    expect(await screen.findByText("Vendas", undefined, SLOW)).toBeInTheDocument();
    await waitFor(() => expect(screen.getByRole("combobox", { name: "Pipeline" })).toHaveTextContent("A fazer"));
    await userEvent.click(button("Recorrência"));
    const recurrence = await screen.findByRole("dialog", { name: "Recorrência" });
    await userEvent.click(within(recurrence).getByRole("button", { name: "Salvar" }));
    await userEvent.click(button("Criar"));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(posted(calls, "/card")[0]).toMatchObject({ body: { title: "Nova", pipeline_id: 91, environment_id: VENDAS.id, top: true } });
    expect(onCreated).toHaveBeenCalledWith({ cardId: 5001, environmentId: VENDAS.id, pipelineId: 91, deleteNote: false });
    await waitFor(() => expect(posted(calls, "/card/recurrent/config")).toHaveLength(1));
    expect(posted(calls, "/card/recurrent/config")[0]).toMatchObject({ body: { card_type: "card", card_id: 5001, frequency: "weekly", week_days: [1], environment_id: VENDAS.id, pipeline_id: 91 } });
  });

  it("closes when an environment task is refused", async () => {
    const { onClose, onCreated } = renderDialog({ routes: { "POST /card": () => HttpResponse.json({ message: "no" }, { status: 403 }) } });
    await typeTitle("Nova");
    await waitFor(() => expect(screen.getByRole("combobox", { name: "Pipeline" })).toHaveTextContent("A fazer"), SLOW);
    await userEvent.click(button("Criar"));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(await screen.findByText("Erro ao criar tarefa")).toBeInTheDocument();
    expect(onCreated).not.toHaveBeenCalled();
  });

  it("with a task chosen as target, offers only Adicionar Subtarefa and no recurrence, and creates under it", async () => {
    const { calls, onClose } = renderDialog({ path: HOME, routes: { "POST /card": () => HttpResponse.json({ card: { ...NEW_UUID_ANSWER, parent_card_id: 6 } }, { status: 201 }) } });
    await typeTitle("Sub");
    await userEvent.click(screen.getByRole("combobox"));
    await userEvent.click(await screen.findByRole("option", { name: /Contrato/ }, SLOW));
    expect(screen.queryByRole("button", { name: "Criar" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Recorrência" })).toBeNull();
    await userEvent.click(button("Adicionar Subtarefa"));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(posted(calls, "/card")[0]).toMatchObject({ body: { title: "Sub", parent_card_id: 6, environment_id: SUPORTE.id } });
  });

  it("in calendar mode preselects the environment and a locked date without Remover data", async () => {
    renderDialog({ props: { mode: "calendarEnvironment", lockedDate: "2026-05-12 00:00:00" } });
    await waitFor(() => expect(screen.getByRole("combobox", { name: "Pipeline" })).toHaveTextContent("A fazer"), SLOW);
    expect(button("12/05/2026")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Remover data" })).toBeNull();
  });

  it("opens the plan-limit dialog instead of creating when more responsibles are chosen than the plan allows", async () => {
    const onOptimisticCreate = vi.fn();
    const { calls } = renderDialog({
      props: { onOptimisticCreate },
      routes: {
        "GET /stripe/plan-details": () => HttpResponse.json({ data: { limits: [{ key: "task_assignees", limit: 0, usage: 0 }] } }),
        [`GET /permission-environment/see-permissions/${VENDAS.id}`]: () => HttpResponse.json({ permissions: [{ id: 921, user: CAIO }] }),
        "GET /enterprise/all-users/3": () => HttpResponse.json({ users: [{ user: CAIO, role: "member" }] }),
      },
    });
    await typeTitle("Nova");
    await waitFor(() => expect(screen.getByRole("combobox", { name: "Pipeline" })).toHaveTextContent("A fazer"), SLOW);
    expect(await screen.findByText(/Atribuições de tarefas usadas:/)).toHaveTextContent("0 de 0");
    await userEvent.click(screen.getByRole("button", { name: "Selecione um responsável" }));
    await userEvent.click(await screen.findByText("Caio Ramos", undefined, SLOW));
    await userEvent.click(button("Criar"));
    await waitFor(() => expect(planLimitDialog.getSnapshot()).toMatchObject({ errors: [{ key: "task_assignees", limit: 0, new: 1 }] }));
    expect(posted(calls, "/card")).toEqual([]);
    expect(onOptimisticCreate).not.toHaveBeenCalled();
  });

  it("offers private, the environments where Ana may edit and the tasks; an environment brings its first column and private takes it away", async () => {
    const { calls, onClose } = renderDialog({
      path: HOME,
      routes: {
        "GET /environments/by-permission": () => HttpResponse.json({ environments: [SUPORTE] }),
        "POST /card/create-private-card": () => HttpResponse.json({ card: { ...NEW_UUID_ANSWER, private: true, card_pivots: [] } }, { status: 201 }),
      },
    });
    await typeTitle("Pessoal");
    await userEvent.click(screen.getByRole("combobox"));
    const suporte = await option("Suporte");
    expect(screen.queryByRole("option", { name: "Vendas" })).toBeNull();
    await userEvent.click(suporte);
    await waitFor(() => expect(screen.getByRole("combobox", { name: "Pipeline" })).toHaveTextContent("Entrada"), SLOW);
    await userEvent.click(screen.getAllByRole("combobox")[0] as HTMLElement);
    expect(await option(/Contrato/)).toHaveTextContent("Suporte › Entrada");
    await userEvent.click(await option("Privado para você"));
    expect(screen.queryByRole("combobox", { name: "Pipeline" })).toBeNull();
    await userEvent.click(button("Criar"));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(posted(calls, "/card/create-private-card")).toHaveLength(1);
    expect(posted(calls, "/card")).toEqual([]);
  });

  it("in calendar mode, a subtask goes under a task of the environment, with the locked day", async () => {
    const { calls, onClose } = renderDialog({
      props: { mode: "calendarEnvironment", lockedDate: "2026-05-12 00:00:00" },
      routes: { "POST /card": () => HttpResponse.json({ card: { ...NEW_UUID_ANSWER, parent_card_id: 7 } }, { status: 201 }) },
    });
    await typeTitle("Sub");
    await waitFor(() => expect(screen.getByRole("combobox", { name: "Pipeline" })).toHaveTextContent("A fazer"), SLOW);
    await userEvent.click(button("Subtarefa"));
    expect(screen.queryByRole("combobox", { name: "Pipeline" })).toBeNull();
    expect(button("Adicionar Subtarefa")).toBeDisabled();
    await userEvent.click(screen.getByRole("combobox", { name: "Tarefas" }));
    const proposal = await option(/Proposta/);
    expect(screen.queryByRole("option", { name: /Contrato/ })).toBeNull();
    await userEvent.click(proposal);
    await userEvent.click(button("Adicionar Subtarefa"));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(posted(calls, "/card")[0]).toMatchObject({ body: { title: "Sub", parent_card_id: 7, environment_id: VENDAS.id, due_start: "2026-05-12 00:00:00" } });
  });

  it("from a note, edits its rich text and stores it on the new task with the numbered mentions, asking for the note to go", async () => {
    const { calls, onClose, onCreated } = renderDialog({
      props: { noteActions: true, initialTitle: "Da nota", initialContent: NOTE_CONTENT },
      routes: {
        "POST /card": () => HttpResponse.json({ card: NEW_UUID_ANSWER }, { status: 201 }),
        "PUT /card/content": () => HttpResponse.json({ card: NEW_UUID_ANSWER }),
      },
    });
    expect(await screen.findByText("@Caio", undefined, SLOW)).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Criar e abrir" })).toBeNull();
    const editor = (document.querySelector(".ProseMirror") as HTMLElement & { editor: Editor }).editor;
    act(() => void editor.commands.insertContentAt(editor.state.doc.content.size, { type: "paragraph", content: [{ type: "text", text: "amanhã" }] }));
    await waitFor(() => expect(screen.getByRole("combobox", { name: "Pipeline" })).toHaveTextContent("A fazer"), SLOW);
    await userEvent.click(button("Criar tarefa e apagar a nota"));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(onCreated).toHaveBeenCalledWith(expect.objectContaining({ cardId: 5001, deleteNote: true }));
    const [stored] = posted(calls, "/card/content");
    expect(stored?.body).toMatchObject({ card_id: 5001, mentions: [21] });
    const blocks = JSON.parse((stored?.body as { content: string }).content) as unknown[];
    expect(blocks).toEqual([...(JSON.parse(NOTE_CONTENT) as unknown[]), { type: "p", children: [{ text: "amanhã" }] }]);
  });

  it("from a note, a private task is created even when its content is refused, and the note stays", async () => {
    const { calls, onClose, onCreated } = renderDialog({
      path: HOME,
      props: { noteActions: true, initialTitle: "Da nota", initialContent: "texto solto" },
      routes: {
        "POST /card/create-private-card": () => HttpResponse.json({ card: { ...NEW_UUID_ANSWER, private: true, card_pivots: [] } }, { status: 201 }),
        "PUT /card/content": () => HttpResponse.json({ message: "no" }, { status: 500 }),
      },
    });
    expect(await screen.findByText("texto solto", undefined, SLOW)).toBeInTheDocument();
    await userEvent.click(button("Criar tarefa"));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(posted(calls, "/card/content")[0]).toMatchObject({ body: { card_id: 5001, content: "texto solto" } });
    expect(onCreated).toHaveBeenCalledWith({ cardId: 5001, environmentId: null, pipelineId: null, deleteNote: false });
    expect(await screen.findByText("Tarefa criada com sucesso!")).toBeInTheDocument();
  });
});

function CreationProbe({ into }: { into: { creation?: ReturnType<typeof useTaskCreation> } }) {
  const creation = useTaskCreation({ enterpriseId: 3, userId: 1, currentEnvironmentId: VENDAS.id, assigneeLimit: null });
  useLayoutEffect(() => void Object.assign(into, { creation }));
  return null;
}

describe("creating with an unfinished place", () => {
  const FIELDS: TaskFields = { title: "Nova", description: "", dueStart: null, dueEnd: null, responsibles: [], recurrence: null, content: null };

  it.each([
    ["a subtask without its task", { kind: "task", card: null }, "Selecione uma tarefa"],
    ["a task without an environment", { kind: "environment", environment: null, column: null }, "Selecione um ambiente"],
    ["a task without a column", { kind: "environment", environment: VENDAS, column: null }, "Selecione uma pipeline"],
  ] as const)("stops %s with a warning and sends nothing", async (_case, target, warning) => {
    const into: { creation?: ReturnType<typeof useTaskCreation> } = {};
    const { calls } = renderTaskDetails({ children: <CreationProbe into={into} /> });
    await waitFor(() => expect(into.creation).toBeDefined());
    await expect(into.creation?.createInEnvironment(target, FIELDS)).resolves.toEqual({ status: "stopped" });
    expect(await screen.findByText(warning)).toBeInTheDocument();
    expect(calls.filter((call) => call.method !== "GET")).toEqual([]);
  });
});
