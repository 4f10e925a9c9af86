import { QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { NuqsTestingAdapter, type UrlUpdateEvent } from "nuqs/adapters/testing";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, Route, Routes } from "react-router";
import { describe, expect, it, vi } from "vitest";
import type { EnvironmentModel } from "../../environments/environmentTemplates";
import { testTranslations } from "../../kit/testing/renderKit";
import { toast } from "../../kit/toast";
import { TooltipProvider } from "../../kit/ui/tooltip";
import { answerApi, type AnswerTable } from "../../test/apiAnswers";
import { newQueryClient, storeStaffSession } from "../testing";
import { AdminModelCatalogPage } from "./AdminModelCatalogPage";
import { AdminModelDetailPage } from "./AdminModelDetailPage";
import { CategoryChips } from "./CategoryChips";

const VENDAS = { name: "Vendas", color: "#16a34a" };
const MARKETING = { name: "Marketing", color: "#2563eb" };
const RH = { name: "RH", color: "#abc" };

const CRM: EnvironmentModel = { id: 1, name: "CRM de vendas", description: "Funil", public: true, status: "approved", categories: [VENDAS] };
const CAMPANHAS: EnvironmentModel = { id: 2, name: "Campanhas", public: false, status: "pending_approval", category: [VENDAS, MARKETING, RH], enterprise: { name: "Acme" } };

function Providers({ children }: { children: React.ReactNode }) {
  return (
    <QueryClientProvider client={newQueryClient()}>
      <I18nextProvider i18n={testTranslations()}>
        <TooltipProvider>{children}</TooltipProvider>
      </I18nextProvider>
    </QueryClientProvider>
  );
}

/** The catalogue's answers over a changing list of templates. */
function catalogAnswers(overrides: AnswerTable = {}) {
  storeStaffSession();
  const models = [CRM, CAMPANHAS].map((model) => ({ ...model }));
  const withStatus = (status: string) => models.filter((model) => model.status === status);
  return answerApi({
    "GET /admin/environment-models": ({ query }) => HttpResponse.json({ data: withStatus(query.status ?? "") }),
    // A bare list: read alike.
    "GET /admin/environment-models/pending": () => HttpResponse.json(withStatus("pending_approval")),
    "GET /admin/environment-models/2": () => HttpResponse.json({ data: models[1] }),
    "POST /admin/environment-models/2/approve": () => {
      const approved = models.find((model) => model.id === 2);
      if (approved) approved.status = "approved";
      return HttpResponse.json({ data: approved });
    },
    ...overrides,
  });
}

function renderConsoleCatalog(path: string, overrides: AnswerTable = {}) {
  const calls = catalogAnswers(overrides);
  render(
    <Providers>
      <MemoryRouter initialEntries={[path]}>
        <NuqsTestingAdapter hasMemory searchParams={new URL(path, "http://console.test").search}>
          <Routes>
            <Route path="/admin/models/catalog" element={<AdminModelCatalogPage />} />
            <Route path="/admin/models/catalog/:model_id" element={<AdminModelDetailPage />} />
          </Routes>
        </NuqsTestingAdapter>
      </MemoryRouter>
    </Providers>,
  );
  return calls;
}

describe("category chips", () => {
  const chipsOf = (categories: { name: string; color: string }[]) => {
    render(
      <Providers>
        <CategoryChips categories={categories} />
      </Providers>,
    );
    return [...document.querySelectorAll<HTMLElement>("[data-slot=category-chip]")].map((chip) => [chip.textContent, chip.style.backgroundColor, chip.style.borderColor]);
  };

  it.each([
    ["no category", [], []],
    ["two", [VENDAS, MARKETING], [["Vendas", "rgba(22, 163, 74, 0.082)", "rgba(22, 163, 74, 0.208)"], ["Marketing", "rgba(37, 99, 235, 0.082)", "rgba(37, 99, 235, 0.208)"]]],
    ["three, with +1", [VENDAS, MARKETING, RH], [["Vendas", "rgba(22, 163, 74, 0.082)", "rgba(22, 163, 74, 0.208)"], ["Marketing", "rgba(37, 99, 235, 0.082)", "rgba(37, 99, 235, 0.208)"], ["+1", "", ""]]],
    ["a short colour, neutral", [RH], [["RH", "", ""]]],
  ])("%s", (_case, categories, chips) => {
    expect(chipsOf(categories)).toEqual(chips);
  });
});

describe("the catalogue", () => {
  it("keeps the tab in the address without a new history entry, and searches by name", async () => {
    catalogAnswers();
    const updates: UrlUpdateEvent[] = [];
    render(
      <Providers>
        <MemoryRouter>
          <NuqsTestingAdapter hasMemory onUrlUpdate={(event) => updates.push(event)}>
            <AdminModelCatalogPage />
          </NuqsTestingAdapter>
        </MemoryRouter>
      </Providers>,
    );
    expect(await screen.findByText("CRM de vendas")).toBeInTheDocument();
    expect(screen.getByText("Público")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("tab", { name: "Pendentes" }));
    expect(await screen.findByText("Campanhas")).toBeInTheDocument();
    expect(updates.map((event) => [event.queryString, event.options.history])).toEqual([["?tab=pending", "replace"]]);
    // Only pending templates open.
    expect(screen.getByRole("link", { name: /Campanhas/ })).toHaveAttribute("href", "/admin/models/catalog/2");

    await userEvent.type(screen.getByRole("searchbox", { name: "Buscar modelo" }), "camp");
    expect(screen.getByText("Campanhas")).toBeInTheDocument();
    await userEvent.type(screen.getByRole("searchbox", { name: "Buscar modelo" }), "x");
    expect(screen.getByText('Nenhum modelo corresponde a "campx".')).toBeInTheDocument();
  });

  it("moves an approved template from Pendentes to Ativos", async () => {
    const shown = vi.spyOn(toast, "success");
    const calls = renderConsoleCatalog("/admin/models/catalog");
    expect(await screen.findByText("CRM de vendas")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("tab", { name: "Pendentes" }));
    await userEvent.click(await screen.findByRole("link", { name: /Campanhas/ }));
    expect(await screen.findByRole("heading", { name: "Campanhas" })).toBeInTheDocument();
    expect(screen.getByText("Pendente")).toBeInTheDocument();
    expect(screen.getByText("Acme")).toBeInTheDocument();
    expect(screen.getByText("—")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Aprovar" }));
    await waitFor(() => expect(shown).toHaveBeenCalledWith("Modelo aprovado"));
    expect(await screen.findByText("Não há modelos aguardando aprovação.")).toBeInTheDocument();
    expect(screen.getByRole("tab", { name: "Pendentes" })).toHaveAttribute("aria-selected", "true");
    await userEvent.click(screen.getByRole("tab", { name: "Ativos" }));
    expect(await screen.findByText("Campanhas")).toBeInTheDocument();
    expect(calls.filter((call) => call.path === "/admin/environment-models")).toHaveLength(2);
  });

  it.each([
    ["the server's message", () => HttpResponse.json({ message: "Já aprovado." }, { status: 422 }), "Já aprovado."],
    ["the fallback text", () => HttpResponse.json({}, { status: 500 }), "Erro ao rejeitar"],
  ])("stays on the template and toasts %s when a rejection fails", async (_case, failure, message) => {
    const failed = vi.spyOn(toast, "error");
    renderConsoleCatalog("/admin/models/catalog/2", { "POST /admin/environment-models/2/reject": failure });
    await userEvent.click(await screen.findByRole("button", { name: "Rejeitar" }));
    await waitFor(() => expect(failed).toHaveBeenCalledWith(message));
    expect(screen.getByRole("button", { name: "Rejeitar" })).toBeEnabled();
    expect(screen.getByRole("heading", { name: "Campanhas" })).toBeInTheDocument();
  });

  it.each(["abc", "0", "-3", "2.5"])("shows a detail address with id %s as not found, without a request", async (id) => {
    const calls = renderConsoleCatalog(`/admin/models/catalog/${id}`);
    expect(await screen.findByText("Modelo não encontrado.")).toBeInTheDocument();
    expect(calls).toHaveLength(0);
  });

  it("shows a failed list with its tab's text", async () => {
    renderConsoleCatalog("/admin/models/catalog?tab=pending", { "GET /admin/environment-models/pending": () => HttpResponse.json({}, { status: 500 }) });
    expect(await screen.findByText("Erro ao carregar modelos pendentes.")).toBeInTheDocument();
  });
});
