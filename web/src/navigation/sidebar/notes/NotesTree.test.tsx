import { QueryClientProvider, type QueryClient } from "@tanstack/react-query";
import { act, fireEvent, render, renderHook, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { MemoryRouter, useLocation } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ACME, enterpriseValue, newQueryClient } from "../../../chat/testing";
import { EnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { toast } from "../../../kit/toast";
import { SidebarProvider } from "../../../kit/ui/sidebar";
import { NOTE_DRAG_TYPE } from "../../../notes/notesAddress";
import { answerApi, type AnswerTable, type ApiCall } from "../../../test/apiAnswers";
import { NotesTree } from "./NotesTree";
import type { NotesTreeAnswer } from "./notesTree";
import { FOLDER_NOT_FOUND, INTO_ITSELF, NOTES_TOP_DROP_ZONE, planNotesDrop } from "./notesTreeDrop";
import { NOTES_TREE_KEY, useNotesTreeActions } from "./useNotesTreeActions";

vi.mock("../../../core/session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 4 } }) }));

// Pessoal (first by the layout) and Projetos, which holds Clientes; 31 lies at the top level.
const ANSWER: NotesTreeAnswer = {
  folders: [
    {
      id: 1,
      name: "Projetos",
      notes: [
        { id: 11, title: "Ideias" },
        { id: 12, title: "Metas" },
      ],
      children: [{ id: 2, name: "Clientes", parent_id: 1, notes: [{ id: 21 }, { id: 22 }, { id: 23 }], children: [] }],
    },
    { id: 3, name: "Pessoal", notes: [], children: [] },
  ],
  root_notes: [{ id: 31, title: "Lista" }],
  total_notes: 6,
  my_notes_style: { folder_3: { position: 0, sort: {} }, folder_1: { position: 1, sort: {} }, note_31: 2 },
};

const notesAnswer = ({ query }: ApiCall) => {
  if (query.filter === "" && query.scope === "mine") return HttpResponse.json(ANSWER);
  return HttpResponse.json({ total_notes: query.filter === "pinned" ? 2 : 0 });
};

function Address() {
  const { pathname, search } = useLocation();
  return <output data-testid="address">{pathname + search}</output>;
}

function Providers({ queryClient, children, address = `/c/${ACME.uuid}/notes` }: { queryClient: QueryClient; children: ReactNode; address?: string }) {
  return (
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={[address]}>
        <EnterpriseContext.Provider value={enterpriseValue(ACME)}>
          <SidebarProvider>{children}</SidebarProvider>
        </EnterpriseContext.Provider>
        <Address />
      </MemoryRouter>
    </QueryClientProvider>
  );
}

function renderTree(routes: AnswerTable = {}, address?: string) {
  const calls = answerApi({ "GET /notes/user/4/enterprise/3": notesAnswer, ...routes });
  const queryClient = newQueryClient();
  render(
    <Providers queryClient={queryClient} address={address}>
      <NotesTree />
    </Providers>,
  );
  return { calls, queryClient };
}

const folders = () => within(screen.getByRole("list", { name: "Minhas pastas" }));
const writes = (calls: ApiCall[]) => calls.filter((call) => call.method !== "GET").map((call) => `${call.method} ${call.path} ${JSON.stringify(call.body)}`);

afterEach(() => vi.restoreAllMocks());

describe("the notes section", () => {
  it("lists folders in layout order, counting the notes of sub-folders, and opens a folder in the address", async () => {
    renderTree();
    const projetos = await folders().findByRole("button", { name: /^Projetos/ });
    expect(folders().getAllByRole("button", { name: /^(Pessoal|Projetos)/ }).map((button) => button.textContent)).toEqual(["Pessoal", "Projetos5"]);
    expect(screen.getByRole("button", { name: /^Notas fixadas/ })).toHaveTextContent("2");
    expect(screen.getByRole("button", { name: /^Notas6/ })).toBeTruthy();

    await userEvent.click(projetos);
    expect(screen.getByTestId("address")).toHaveTextContent(`/c/${ACME.uuid}/notes?status=active&folder=1`);
    expect(folders().getByRole("button", { name: /^Clientes3/ })).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: /^Arquivadas/ }));
    expect(screen.getByTestId("address")).toHaveTextContent(`/c/${ACME.uuid}/notes?status=archived`);
  });

  it("offers a folder's move to every folder but itself and those below it", async () => {
    renderTree();
    await userEvent.click(await screen.findByRole("button", { name: "Opções da pasta Projetos" }));
    await userEvent.click(await screen.findByRole("menuitem", { name: "Mover" }));
    const dialog = await screen.findByRole("dialog", { name: "Mover pasta" });
    expect(within(dialog).getAllByRole("option").map((option) => option.textContent)).toEqual(["Pessoal"]);
  });

  it("moves a dropped note the cached lists know, and ignores plain text that names none", async () => {
    const { calls, queryClient } = renderTree({ "POST /folder-note/move-note": () => HttpResponse.json({}) });
    const pessoal = await folders().findByRole("button", { name: /^Pessoal/ });
    const row = pessoal.closest("li") as HTMLElement;
    const drop = (data: Record<string, string>) =>
      fireEvent.drop(row, { dataTransfer: { types: Object.keys(data), getData: (type: string) => data[type] ?? "" } });

    for (const text of ["Lista de compras", "999", "-11", "11.5"]) drop({ "text/plain": text });
    expect(writes(calls)).toEqual([]);

    drop({ [NOTE_DRAG_TYPE]: "11", "text/plain": "11" });
    await waitFor(() => expect(writes(calls)).toEqual(['POST /folder-note/move-note {"note_id":11,"folder_note_id":3}']));
    const tree = queryClient.getQueryData<NotesTreeAnswer>(NOTES_TREE_KEY);
    expect(tree?.folders?.find((folder) => folder.id === 3)?.notes?.map((note) => note.id)).toEqual([11]);
  });

  it("keeps a folder whose notes partly failed to go, and a second attempt sends only those", async () => {
    const refused = new Set(["/note/22/excluded"]);
    const { calls } = renderTree({
      "PUT /note/11/excluded": () => HttpResponse.json({}),
      "PUT /note/12/excluded": () => HttpResponse.json({}),
      "PUT /note/21/excluded": () => HttpResponse.json({}),
      "PUT /note/23/excluded": () => HttpResponse.json({}),
      "PUT /note/22/excluded": ({ path }) => (refused.has(path) ? HttpResponse.json({}, { status: 500 }) : HttpResponse.json({})),
      "DELETE /folder-note/1": () => HttpResponse.json({}),
    });
    const error = vi.spyOn(toast, "error");
    const deleteProjetos = async () => {
      await userEvent.click(await screen.findByRole("button", { name: "Opções da pasta Projetos" }));
      await userEvent.click(await screen.findByRole("menuitem", { name: "Excluir" }));
      const dialog = await screen.findByRole("alertdialog");
      expect(within(dialog).getByRole("list", { name: "Notas da pasta" }).textContent).toBe("IdeiasMetasSem títuloSem títuloSem título");
      await userEvent.click(within(dialog).getByRole("button", { name: "Excluir" }));
    };

    await deleteProjetos();
    await waitFor(() => expect(error).toHaveBeenCalledWith("1 nota não pôde ser movida/excluída — a pasta não foi apagada."));
    expect(writes(calls).sort()).toEqual(["PUT /note/11/excluded null", "PUT /note/12/excluded null", "PUT /note/21/excluded null", "PUT /note/22/excluded null", "PUT /note/23/excluded null"]);

    refused.clear();
    calls.length = 0;
    await deleteProjetos();
    await waitFor(() => expect(writes(calls)).toEqual(["PUT /note/22/excluded null", "DELETE /folder-note/1 null"]));
  });
});

const pointerAt = (band: "upper" | "middle" | "lower") => ({ y: { upper: 1, middle: 10, lower: 19 }[band], top: 0, height: 20 });

describe("a drag inside the notes tree", () => {
  it.each([
    ["into its own sub-folder", "folder_1", "folder_2", "middle", { kind: "refused", message: INTO_ITSELF }],
    ["beside its own sub-folder", "folder_1", "folder_2", "upper", { kind: "refused", message: INTO_ITSELF }],
    ["an unknown folder", "folder_9", "folder_3", "middle", { kind: "refused", message: FOLDER_NOT_FOUND }],
  ] as const)("refuses %s", (_case, dragged, over, band, plan) => {
    expect(planNotesDrop(ANSWER, dragged, over, pointerAt(band))).toEqual(plan);
  });

  it.each([
    ["nests on a folder's middle, first there", "folder_3", "folder_1", "middle", { folder_3: { sort: {} }, folder_1: { position: 1, sort: { folder_3: 0, folder_2: 1, note_11: 2, note_12: 3 } } }, { targetFolderId: 1, position: 0 }],
    ["goes after a folder at the top level", "folder_3", "folder_1", "lower", { folder_1: { position: 0, sort: {} }, folder_3: { position: 1, sort: {} }, note_31: 2 }, null],
    ["leaves for the end of the top level", "folder_2", NOTES_TOP_DROP_ZONE, "middle", { folder_3: { position: 0, sort: {} }, folder_1: { position: 1, sort: {} }, note_31: 2, folder_2: { is_open: true, position: 3, sort: {} } }, { targetFolderId: null, position: 3 }],
  ] as const)("%s", (_case, dragged, over, band, layout, move) => {
    const plan = planNotesDrop(ANSWER, dragged, over, pointerAt(band));
    expect(plan).toMatchObject({ kind: "layout", move });
    expect(plan.kind === "layout" && plan.layout).toMatchObject(layout);
  });

  function renderActions(routes: AnswerTable) {
    const calls = answerApi(routes);
    const queryClient = newQueryClient();
    queryClient.setQueryData(NOTES_TREE_KEY, ANSWER);
    const { result } = renderHook(() => useNotesTreeActions(() => undefined), { wrapper: ({ children }) => <Providers queryClient={queryClient}>{children}</Providers> });
    return { calls, queryClient, actions: result.current };
  }

  it("shows a refusal and changes nothing", async () => {
    const { calls, queryClient, actions } = renderActions({});
    const error = vi.spyOn(toast, "error");
    await act(() => actions.dropInTree(planNotesDrop(ANSWER, "folder_1", "folder_2", pointerAt("middle"))));
    expect(error).toHaveBeenCalledWith(INTO_ITSELF);
    expect(calls).toEqual([]);
    expect(queryClient.getQueryData(NOTES_TREE_KEY)).toBe(ANSWER);
  });

  it("sends the layout and the move on a parent change; a failed layout puts the tree back with its message", async () => {
    const { calls, queryClient, actions } = renderActions({
      "PUT /notes/my-notes-style": () => HttpResponse.json({}, { status: 500 }),
      "POST /notes/move-item": () => HttpResponse.json({}),
    });
    const error = vi.spyOn(toast, "error");
    const plan = planNotesDrop(ANSWER, "folder_3", "folder_1", pointerAt("middle"));
    const dropped = actions.dropInTree(plan);
    const moved = queryClient.getQueryData<NotesTreeAnswer>(NOTES_TREE_KEY);
    expect(moved?.folders?.map((folder) => folder.id)).toEqual([1]);
    await act(() => dropped);
    expect(writes(calls)).toEqual([
      `PUT /notes/my-notes-style ${JSON.stringify({ my_notes_style: plan.kind === "layout" ? plan.layout : null })}`,
      'POST /notes/move-item {"item_type":"folder","item_id":3,"target_folder_id":1,"position":0}',
    ]);
    expect(error).toHaveBeenCalledWith("Erro ao salvar preferências das notas");
    expect(queryClient.getQueryData(NOTES_TREE_KEY)).toEqual(ANSWER);
  });
});
