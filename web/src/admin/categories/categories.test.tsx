import { QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, describe, expect, it, vi } from "vitest";
import { toast } from "../../kit/toast";
import { TooltipProvider } from "../../kit/ui/tooltip";
import { answerApi, type AnswerTable } from "../../test/apiAnswers";
import { newQueryClient, storeStaffSession } from "../testing";
import { AdminModelCategoriesPage } from "./AdminModelCategoriesPage";
import type { ModelCategory } from "./categoriesApi";
import { COPIED_MS, CopyIdButton } from "./CopyIdButton";

const VENDAS: ModelCategory = { id: 1, name: "Vendas", slug: "vendas", color: "#16a34a", created_at: "2026-01-10T12:00:00Z" };
const RH: ModelCategory = { id: 3, name: "Recursos Humanos", slug: "rh", color: null, created_at: "2026-01-12T12:00:00Z" };

function renderCategories(overrides: AnswerTable = {}) {
  storeStaffSession();
  let categories = [VENDAS, RH];
  const forms: Record<string, FormDataEntryValue>[] = [];
  const calls = answerApi({
    "GET /environment-model-categories": () => HttpResponse.json({ data: categories }),
    "POST /admin/environment-model-categories": async ({ request }) => {
      const form = await request.formData();
      forms.push(Object.fromEntries(form));
      const created = { id: 9, name: String(form.get("name")), slug: "novo", color: String(form.get("color")), created_at: null };
      categories = [...categories, created];
      return HttpResponse.json({ data: created }, { status: 201 });
    },
    "POST /admin/environment-model-categories/1": async ({ request }) => {
      const form = await request.formData();
      forms.push(Object.fromEntries(form));
      categories = categories.map((category) => (category.id === 1 ? { ...category, name: String(form.get("name")) } : category));
      return HttpResponse.json({ data: categories[0] });
    },
    "DELETE /admin/environment-model-categories/1": () => {
      categories = categories.filter((category) => category.id !== 1);
      return new HttpResponse(null, { status: 204 });
    },
    ...overrides,
  });
  render(
    <QueryClientProvider client={newQueryClient()}>
      <TooltipProvider>
        <AdminModelCategoriesPage />
      </TooltipProvider>
    </QueryClientProvider>,
  );
  return { calls, forms };
}

const rowOf = async (name: string) => (await screen.findByRole("cell", { name })).closest("tr") as HTMLElement;

describe("the categories page", () => {
  it("lists the categories and searches them by name or slug", async () => {
    renderCategories();
    const vendas = await rowOf("Vendas");
    expect(within(vendas).getByText("#16a34a")).toBeInTheDocument();
    expect(within(await rowOf("Recursos Humanos")).getAllByRole("cell")[4]).toHaveTextContent("—");
    const search = screen.getByRole("searchbox", { name: "Buscar categoria" });
    await userEvent.type(search, "RH");
    expect(screen.queryByRole("cell", { name: "Vendas" })).toBeNull();
    expect(screen.getByRole("cell", { name: "Recursos Humanos" })).toBeInTheDocument();
    await userEvent.type(search, "x");
    expect(screen.getByText("Nenhum resultado")).toBeInTheDocument();
  });

  it("creates from a multipart form with only the trimmed name and the colour", async () => {
    const shown = vi.spyOn(toast, "success");
    const { forms } = renderCategories();
    await userEvent.click(await screen.findByRole("button", { name: "Nova categoria" }));
    const dialog = await screen.findByRole("dialog", { name: "Nova categoria" });
    expect(within(dialog).getByText("O slug é gerado automaticamente a partir do título.")).toBeInTheDocument();
    const create = within(dialog).getByRole("button", { name: "Criar" });
    await userEvent.type(within(dialog).getByLabelText("Título"), "   ");
    expect(create).toBeDisabled();
    await userEvent.type(within(dialog).getByLabelText("Título"), "Suporte  ");
    await userEvent.click(create);
    await waitFor(() => expect(shown).toHaveBeenCalledWith("Categoria criada"));
    expect(forms).toEqual([{ name: "Suporte", color: "#5a1880" }]);
    expect(await screen.findByRole("cell", { name: "Suporte" })).toBeInTheDocument();
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("updates as a POST with _method PUT", async () => {
    const shown = vi.spyOn(toast, "success");
    const { forms } = renderCategories();
    await userEvent.click(within(await rowOf("Vendas")).getByRole("button", { name: "Editar" }));
    const dialog = await screen.findByRole("dialog", { name: "Editar categoria" });
    const title = within(dialog).getByLabelText("Título");
    expect(title).toHaveValue("Vendas");
    await userEvent.clear(title);
    await userEvent.type(title, "Vendas B2B");
    await userEvent.click(within(dialog).getByRole("button", { name: "Salvar" }));
    await waitFor(() => expect(shown).toHaveBeenCalledWith("Categoria atualizada"));
    expect(forms).toEqual([{ _method: "PUT", name: "Vendas B2B", color: "#16a34a" }]);
    expect(await screen.findByRole("cell", { name: "Vendas B2B" })).toBeInTheDocument();
  });

  it.each([
    ["the server's message", () => HttpResponse.json({ message: "Nome em uso." }, { status: 422 }), "Nome em uso."],
    ["the fallback text", () => HttpResponse.json({}, { status: 500 }), "Erro ao atualizar categoria"],
  ])("keeps the dialog open and toasts %s when saving fails", async (_case, failure, message) => {
    const shown = vi.spyOn(toast, "error");
    renderCategories({ "POST /admin/environment-model-categories/1": failure });
    await userEvent.click(within(await rowOf("Vendas")).getByRole("button", { name: "Editar" }));
    const dialog = await screen.findByRole("dialog", { name: "Editar categoria" });
    await userEvent.type(within(dialog).getByLabelText("Título"), "!");
    await userEvent.click(within(dialog).getByRole("button", { name: "Salvar" }));
    await waitFor(() => expect(shown).toHaveBeenCalledWith(message));
    expect(within(dialog).getByLabelText("Título")).toHaveValue("Vendas!");
    expect(screen.getByRole("cell", { name: "Vendas", hidden: true })).toBeInTheDocument();
  });

  it("deletes after the confirmation, and keeps the category when that fails", async () => {
    const shown = vi.spyOn(toast, "success");
    const failed = vi.spyOn(toast, "error");
    const { calls } = renderCategories({ "DELETE /admin/environment-model-categories/3": () => HttpResponse.json({}, { status: 500 }) });
    await userEvent.click(within(await rowOf("Recursos Humanos")).getByRole("button", { name: "Excluir" }));
    let confirm = await screen.findByRole("alertdialog", { name: 'Excluir categoria "Recursos Humanos"?' });
    await userEvent.click(within(confirm).getByRole("button", { name: "Excluir" }));
    await waitFor(() => expect(failed).toHaveBeenCalledWith("Erro ao excluir"));
    await userEvent.click(within(confirm).getByRole("button", { name: "Cancelar" }));
    expect(screen.getByRole("cell", { name: "Recursos Humanos" })).toBeInTheDocument();

    await userEvent.click(within(await rowOf("Vendas")).getByRole("button", { name: "Excluir" }));
    confirm = await screen.findByRole("alertdialog", { name: 'Excluir categoria "Vendas"?' });
    expect(confirm).toHaveTextContent("Essa ação é permanente. Modelos associados perderão essa categoria.");
    await userEvent.click(within(confirm).getByRole("button", { name: "Excluir" }));
    await waitFor(() => expect(shown).toHaveBeenCalledWith("Categoria excluída"));
    await waitFor(() => expect(screen.queryByRole("cell", { name: "Vendas" })).toBeNull());
    expect(calls.filter((call) => call.method === "DELETE").map((call) => call.path)).toEqual([
      "/admin/environment-model-categories/3",
      "/admin/environment-model-categories/1",
    ]);
  });

  it("shows the empty list from a bare list answer", async () => {
    renderCategories({ "GET /environment-model-categories": () => HttpResponse.json([]) });
    expect(await screen.findByText("Nenhuma categoria")).toBeInTheDocument();
  });

  it("shows the load failure", async () => {
    renderCategories({ "GET /environment-model-categories": () => HttpResponse.json({}, { status: 500 }) });
    expect(await screen.findByText("Falha ao carregar categorias.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Tentar de novo" })).toBeInTheDocument();
  });
});

describe("copying an id", () => {
  afterEach(() => vi.useRealTimers());

  function withClipboard(writeText: (text: string) => Promise<void>) {
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
  }

  it("copies the id and says Copiado for 1,500 ms", async () => {
    const writeText = vi.fn(() => Promise.resolve());
    withClipboard(writeText);
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    render(<CopyIdButton id={42} />);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Copiar ID" })));
    expect(writeText).toHaveBeenCalledWith("42");
    expect(screen.getByRole("button", { name: "Copiado" })).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(COPIED_MS - 1));
    expect(screen.getByRole("button", { name: "Copiado" })).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole("button", { name: "Copiar ID" })).toBeInTheDocument();
  });

  it("says when the copy failed", async () => {
    const failed = vi.spyOn(toast, "error");
    withClipboard(() => Promise.reject(new Error("denied")));
    render(<CopyIdButton id={42} />);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Copiar ID" })));
    expect(failed).toHaveBeenCalledWith("Não foi possível copiar");
    expect(screen.getByRole("button", { name: "Copiar ID" })).toBeInTheDocument();
  });
});
