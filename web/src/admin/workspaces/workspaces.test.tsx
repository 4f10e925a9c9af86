import { QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, Route, Routes } from "react-router";
import { describe, expect, it } from "vitest";
import { testTranslations } from "../../kit/testing/renderKit";
import { answerApi, type AnswerTable, type ApiCall } from "../../test/apiAnswers";
import { newQueryClient, ShownAddress, shownAddress, storeStaffSession } from "../testing";
import { AdminWorkspaceDetailPage, roleLabel } from "./AdminWorkspaceDetailPage";
import { AdminWorkspacesPage } from "./AdminWorkspacesPage";

const DIAS = "e1f2a3b4-c5d6-4e7f-8091-a2b3c4d5e6f1";
const WORKSPACE = {
  id: 31,
  uuid: DIAS,
  name: "Dias Consultoria",
  color: null,
  plan_name: "Business/Negócios",
  plan_slug: "business",
  members_count: 2,
  owner_name: "Carla Dias",
  created_at: "2026-02-01T14:00:00Z",
};

function renderAt(path: string, answers: AnswerTable, detail = <ShownAddress />): ApiCall[] {
  storeStaffSession();
  const calls = answerApi({
    "GET /admin/plans": () => HttpResponse.json({ data: [{ slug: "business", name: "Business/Negócios" }] }),
    "GET /admin/workspaces": () => HttpResponse.json({ data: [WORKSPACE], current_page: 1, last_page: 1, total: 1 }),
    ...answers,
  });
  render(
    <QueryClientProvider client={newQueryClient()}>
      <I18nextProvider i18n={testTranslations()}>
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route path="/admin/espacos" element={<AdminWorkspacesPage />} />
            <Route path="/admin/espacos/:uuid" element={detail} />
          </Routes>
        </MemoryRouter>
      </I18nextProvider>
    </QueryClientProvider>,
  );
  return calls;
}

const listCalls = (calls: ApiCall[]) => calls.filter((call) => call.path === "/admin/workspaces");

describe("the workspaces list", () => {
  it("filters by plan, __free__ for no subscription, from page 1, and a row opens its detail", async () => {
    const calls = renderAt("/admin/espacos", {});
    const row = (await screen.findByRole("cell", { name: /Dias Consultoria/ })).closest("tr") as HTMLElement;
    expect(within(row).getByText("Negócios")).toBeInTheDocument();
    expect(screen.getByText("1 espaço")).toBeInTheDocument();
    await screen.findByRole("option", { name: "Business/Negócios" });
    await userEvent.selectOptions(screen.getByRole("combobox", { name: "Plano" }), "Grátis (sem assinatura)");
    await waitFor(() => expect(listCalls(calls).at(-1)?.query).toEqual({ plan_slug: "__free__", page: "1", per_page: "50" }));
    expect(listCalls(calls)[0]?.query).toEqual({ page: "1", per_page: "50" });

    await userEvent.click(within(row).getByRole("cell", { name: "Carla Dias" }));
    expect(await shownAddress()).toBe(`/admin/espacos/${DIAS}`);
  });
});

describe("the workspace detail", () => {
  it("shows the subscription and the people with their roles", async () => {
    const members = [
      { id: 21, uuid: null, name: "Carla Dias", email: "carla@example.com", phone: null, role: "OWNER", joined_at: "2026-02-01T14:00:00Z" },
      { id: 22, uuid: null, name: "Davi Rocha", email: "davi@example.com", phone: null, role: "manager", joined_at: null },
    ];
    const plan = { plan_name: "Business/Negócios", plan_slug: "business", status: "active", current_period_end: "2026-12-01T12:00:00Z" };
    renderAt(`/admin/espacos/${DIAS}`, { [`GET /admin/workspaces/${DIAS}`]: () => HttpResponse.json({ data: { ...WORKSPACE, plan, members } }) }, <AdminWorkspaceDetailPage />);
    expect(await screen.findByText("assinatura: active")).toBeInTheDocument();
    expect(screen.getByText("2 membros")).toBeInTheDocument();
    expect(screen.getByText("Renova/expira em: 01/12/2026")).toBeInTheDocument();
    const people = within(screen.getByRole("region", { name: "Pessoas vinculadas" }));
    expect(people.getByRole("cell", { name: "Proprietário" })).toBeInTheDocument();
    expect(people.getByRole("cell", { name: "Gerente" })).toBeInTheDocument();
  });

  it("asks nothing for an address that is not a uuid", async () => {
    const calls = renderAt("/admin/espacos/..%2Fclients", {}, <AdminWorkspaceDetailPage />);
    expect(await screen.findByText("Falha ao carregar o espaço.")).toBeInTheDocument();
    expect(calls.filter((call) => call.path.startsWith("/admin/workspaces"))).toEqual([]);
  });

  it.each([
    ["owner", "Proprietário"],
    ["Member", "Membro"],
    ["auditor", "auditor"],
    [null, "—"],
  ])("shows the role %s as %s", (role, label) => {
    expect(roleLabel(role)).toBe(label);
  });
});
