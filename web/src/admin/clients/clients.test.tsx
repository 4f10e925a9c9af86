import { QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, Route, Routes } from "react-router";
import { describe, expect, it, vi } from "vitest";
import { testTranslations } from "../../kit/testing/renderKit";
import { toast } from "../../kit/toast";
import { answerApi, type AnswerTable, type ApiCall } from "../../test/apiAnswers";
import { newQueryClient, storeStaffSession } from "../testing";
import { AdminClientsPage } from "./AdminClientsPage";
import type { AdminClient } from "./clientsApi";

function client(id: number, fields: Partial<AdminClient> = {}): AdminClient {
  return {
    id,
    uuid: null,
    name: `Cliente ${id}`,
    email: `cliente${id}@example.com`,
    phone: null,
    enterprises_names: "Acme",
    plan_name: null,
    plan_slug: null,
    sac_status: "follow_up",
    onboarding_stage: "verify_email",
    onboarding_completed_at: null,
    created_at: "2026-03-04T15:20:00.000Z",
    ...fields,
  };
}

const paged = (data: AdminClient[], total = data.length, lastPage = 1) => () => HttpResponse.json({ data, current_page: 1, last_page: lastPage, total });

function renderClients(segment: string, answers: AnswerTable = {}): ApiCall[] {
  storeStaffSession();
  const calls = answerApi({ "GET /admin/clients": paged([client(1)]), ...answers });
  render(
    <QueryClientProvider client={newQueryClient()}>
      <I18nextProvider i18n={testTranslations()}>
        <MemoryRouter initialEntries={[`/admin/clientes/${segment}`]}>
          <Routes>
            <Route path="/admin/clientes/:status" element={<AdminClientsPage />} />
          </Routes>
        </MemoryRouter>
      </I18nextProvider>
    </QueryClientProvider>,
  );
  return calls;
}

const listCalls = (calls: ApiCall[]) => calls.filter((call) => call.method === "GET" && call.path === "/admin/clients");

describe("the clients page", () => {
  it.each([
    ["todos", undefined, "Todos"],
    ["follow-up", "follow_up", "Follow-up"],
    ["em-atendimento", "em_atendimento", "Em atendimento"],
    ["perdidos", undefined, "Todos"],
  ])("on %s asks status %s", async (segment, status, title) => {
    const calls = renderClients(segment);
    await screen.findByRole("table");
    expect(listCalls(calls).map((call) => call.query)).toEqual([{ page: "1", per_page: "50", ...(status ? { status } : {}) }]);
    expect(screen.getByText(new RegExp(`^Atendimento dos clientes — ${title}\\.`))).toBeInTheDocument();
  });

  it("sends one search 400 ms after the last keystroke, from page 1", async () => {
    const calls = renderClients("todos", { "GET /admin/clients": paged([client(1)], 120, 3) });
    await userEvent.click(await screen.findByRole("button", { name: "Próxima" }));
    await waitFor(() => expect(listCalls(calls).at(-1)?.query.page).toBe("2"));
    const box = screen.getByRole("textbox", { name: "Buscar clientes" });
    // from the last keystroke itself: on a loaded machine typing returns well after it
    let typedAt = 0;
    box.addEventListener("input", () => (typedAt = Date.now()));
    await userEvent.type(box, " ana ");
    await waitFor(() => expect(listCalls(calls).some((call) => call.query.search)).toBe(true));
    const searches = listCalls(calls).filter((call) => call.query.search !== undefined);
    expect(Date.now() - typedAt).toBeGreaterThanOrEqual(350);
    expect(searches.map((call) => call.query)).toEqual([{ search: "ana", page: "1", per_page: "50" }]);
  });

  it("shows onboarding as completed by stage or date, an unknown stage as —, an unknown status as Novo cliente", async () => {
    renderClients("todos", {
      "GET /admin/clients": paged([
        client(1, { onboarding_stage: "plan", onboarding_completed_at: "2026-03-05T10:00:00Z" }),
        client(2, { onboarding_stage: "completed" }),
        client(3, { onboarding_stage: "mystery", sac_status: "perdido", phone: "+5511988887777" }),
        client(4, { onboarding_stage: "plan" }),
      ]),
    });
    const rowOf = (name: string) => screen.getByRole("cell", { name }).closest("tr") as HTMLElement;
    await screen.findByRole("table");
    expect(within(rowOf("Cliente 1")).getByRole("cell", { name: "Concluído" })).toBeInTheDocument();
    expect(within(rowOf("Cliente 2")).getByRole("cell", { name: "Concluído" })).toBeInTheDocument();
    expect(within(rowOf("Cliente 3")).getByRole("cell", { name: "—" })).toBeInTheDocument();
    expect(within(rowOf("Cliente 3")).getByRole("button", { name: /Novo cliente/ })).toBeInTheDocument();
    expect(within(rowOf("Cliente 4")).getByRole("cell", { name: "Plano" })).toBeInTheDocument();
    expect(within(rowOf("Cliente 1")).getByText("Grátis")).toBeInTheDocument();
    expect(screen.getByText("4 clientes")).toBeInTheDocument();
  });

  it.each([
    ["the server's message", () => HttpResponse.json({ message: "Cliente bloqueado." }, { status: 422 }), "Cliente bloqueado."],
    ["the fallback text", () => HttpResponse.json({}, { status: 500 }), "Erro ao atualizar status"],
  ])("toasts %s when a status change fails, and refetches the list", async (_case, failure, shown) => {
    const shownToast = vi.spyOn(toast, "error");
    const calls = renderClients("follow-up", { "PATCH /admin/clients/1/sac": failure });
    await userEvent.click(await screen.findByRole("button", { name: /Follow-up/ }));
    await userEvent.click(await screen.findByRole("menuitem", { name: "Concluído" }));
    await waitFor(() => expect(shownToast).toHaveBeenCalledWith(shown));
    expect(calls.find((call) => call.method === "PATCH")?.body).toEqual({ status: "concluido" });
    await waitFor(() => expect(listCalls(calls)).toHaveLength(2));
  });

  it("sends nothing when the current status is chosen, and shows the empty texts", async () => {
    const calls = renderClients("follow-up", { "GET /admin/clients": paged([]) });
    expect(await screen.findByText("Nenhum cliente encontrado para este filtro.")).toBeInTheDocument();
    expect(calls.some((call) => call.method === "PATCH")).toBe(false);
  });
});
