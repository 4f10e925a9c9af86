import { QueryClientProvider } from "@tanstack/react-query";
import { fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { testTranslations } from "../../kit/testing/renderKit";
import { answerApi, type AnswerTable, type ApiCall } from "../../test/apiAnswers";
import { newQueryClient, storeStaffSession } from "../testing";
import { AdminDashboardPage } from "./AdminDashboardPage";
import { donutSlices, joinByDate, OTHERS_COLOUR, SLICE_COLOURS } from "./chartData";
import { lastDays } from "./period";

// The charts themselves are drawn in the end-to-end test; here the cards' data and states.
vi.mock("recharts", async (importOriginal) => ({ ...(await importOriginal<typeof import("recharts")>()), ResponsiveContainer: () => null }));

const series = (...counts: number[]) => ({
  total: counts.reduce((sum, count) => sum + count, 0),
  series: counts.map((count, index) => ({ date: `2026-03-0${index + 1}`, count })),
});

const NINE_PLANS = ["Essencial", "Profissional", "Empresarial", "Escola", "ONG", "Parceiro", "Antigo", "Teste", "Interno"].map(
  (plan_name, index) => ({ plan_name, count: index + 1 }),
);

function dashboardAnswers(overrides: AnswerTable = {}): AnswerTable {
  const ok = (body: Record<string, unknown>) => () => HttpResponse.json(body);
  return {
    "GET /admin/dashboard/signups": ok(series(3, 4)),
    "GET /admin/dashboard/logins": ok(series(40, 41)),
    "GET /admin/dashboard/churn": ok(series(1, 0)),
    "GET /admin/dashboard/growth": ok({ metrics: { users: series(120, 121) } }),
    "GET /admin/dashboard/whatsapp": ok({ metrics: { messages_sent: series(5), messages_received: series(6), connected_devices: series(2) } }),
    "GET /admin/dashboard/whatsapp-numbers": ok({ numbers: [] }),
    "GET /admin/dashboard/ai-usage": ok(series(1500)),
    "GET /admin/dashboard/ai-usage-by-enterprise": ok({ total_tokens: 0, enterprises: [] }),
    "GET /admin/dashboard/subscriptions-by-plan": ok({ total: 45, plans: NINE_PLANS }),
    ...overrides,
  };
}

function renderDashboard(overrides: AnswerTable = {}): ApiCall[] {
  storeStaffSession();
  const calls = answerApi(dashboardAnswers(overrides));
  render(
    <QueryClientProvider client={newQueryClient()}>
      <I18nextProvider i18n={testTranslations()}>
        <MemoryRouter initialEntries={["/admin/dashboard"]}>
          <AdminDashboardPage />
        </MemoryRouter>
      </I18nextProvider>
    </QueryClientProvider>,
  );
  return calls;
}

const card = (title: string) => screen.getByRole("region", { name: title });
const periodsAsked = (calls: ApiCall[], name: string) =>
  calls.filter((call) => call.path === `/admin/dashboard/${name}`).map((call) => `${call.query.from} – ${call.query.to}`);

describe("the period, in local dates", () => {
  // 22:30 on the 10th in São Paulo is already the 11th in UTC.
  const originalZone = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = "America/Sao_Paulo";
  });
  afterAll(() => {
    process.env.TZ = originalZone;
  });
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 2, 10, 22, 30));
  });
  afterEach(() => vi.useRealTimers());

  it("starts with the last 30 days, and \"7 dias\" on the 10th asks from the 4th to the 10th", async () => {
    const calls = renderDashboard();
    expect(await within(card("Cadastros no Oxel")).findByText("7")).toBeInTheDocument();
    expect(periodsAsked(calls, "signups")).toEqual(["2026-02-09 – 2026-03-10"]);
    expect(screen.getByRole("button", { name: "30 dias" })).toHaveAttribute("aria-pressed", "true");

    await userEvent.click(screen.getByRole("button", { name: "7 dias" }));
    expect(await within(card("Cadastros no Oxel")).findByText("no período (04/03/2026 – 10/03/2026)")).toBeInTheDocument();
    expect(periodsAsked(calls, "signups")).toEqual(["2026-02-09 – 2026-03-10", "2026-03-04 – 2026-03-10"]);
    expect(periodsAsked(calls, "ai-usage-by-enterprise").at(-1)).toBe("2026-03-04 – 2026-03-10");
    expect(screen.getByRole("button", { name: "7 dias" })).toHaveAttribute("aria-pressed", "true");
    expect(calls.filter((call) => call.path === "/admin/dashboard/subscriptions-by-plan").map((call) => call.search)).toEqual([""]);
  });

  it("keeps each date field within its bounds", async () => {
    renderDashboard();
    const from = screen.getByLabelText("De");
    const to = screen.getByLabelText("Até");
    expect(to).toHaveAttribute("max", "2026-03-10");

    fireEvent.change(from, { target: { value: "2026-03-20" } });
    expect(from).toHaveValue("2026-03-10");
    fireEvent.change(to, { target: { value: "2026-03-09" } });
    expect(to).toHaveValue("2026-03-10");
    fireEvent.change(from, { target: { value: "2026-03-01" } });
    fireEvent.change(to, { target: { value: "2026-04-02" } });
    expect([from, to].map((field) => (field as HTMLInputElement).value)).toEqual(["2026-03-01", "2026-03-10"]);
    expect(screen.getByRole("button", { name: "7 dias" })).toHaveAttribute("aria-pressed", "false");
  });

  it("gives the last days as local dates", () => {
    expect(lastDays(90, new Date(2026, 2, 10, 23, 59))).toEqual({ from: "2025-12-11", to: "2026-03-10" });
  });
});

describe("the cards", () => {
  it("nine plans give six coloured slices and \"Outros\" with the sum of the last three", async () => {
    renderDashboard();
    const legend = await within(card("Assinaturas por plano")).findByRole("list", { name: "Legenda: Assinaturas por plano" });
    expect(within(legend).getAllByRole("listitem").map((item) => item.textContent)).toEqual([
      "Essencial1",
      "Profissional2",
      "Empresarial3",
      "Escola4",
      "ONG5",
      "Parceiro6",
      "Outros24",
    ]);
    expect(donutSlices(NINE_PLANS.map((plan) => ({ name: plan.plan_name, value: plan.count }))).map((slice) => slice.colour)).toEqual([
      ...SLICE_COLOURS,
      OTHERS_COLOUR,
    ]);
    expect(donutSlices([{ name: "A", value: 1 }, ...Array.from({ length: 6 }, (_, index) => ({ name: `Z${index}`, value: 0 }))]).map((slice) => slice.name)).toEqual(
      ["A", "Z0", "Z1", "Z2", "Z3", "Z4"],
    );
  });

  it("the last checked line of a chart cannot be unchecked", async () => {
    renderDashboard();
    const growth = card("Crescimento líquido");
    const signups = await within(growth).findByRole("checkbox", { name: "Novos cadastros (7)" });
    const churn = within(growth).getByRole("checkbox", { name: "Empresas que cancelaram (1)" });
    await userEvent.click(signups);
    await userEvent.click(churn);
    expect(signups).not.toBeChecked();
    expect(churn).toBeChecked();
    await userEvent.click(signups);
    expect([signups, churn].map((box) => box.getAttribute("aria-checked"))).toEqual(["true", "true"]);
  });

  it("a failing endpoint fails only its card, whose retry asks again", async () => {
    let churnFails = true;
    const calls = renderDashboard({
      "GET /admin/dashboard/whatsapp-numbers": () => HttpResponse.json({}, { status: 502 }),
      "GET /admin/dashboard/churn": () =>
        churnFails ? HttpResponse.json({ message: "boom" }, { status: 500 }) : HttpResponse.json(series(2, 2)),
    });
    const growth = card("Crescimento líquido");
    expect(await within(growth).findByText("Falha ao carregar os dados.")).toBeInTheDocument();
    expect(await within(card("Cadastros no Oxel")).findByText("7")).toBeInTheDocument();
    expect(within(card("Acessos ao Oxel")).queryByRole("alert")).not.toBeInTheDocument();
    expect(await within(card("Tokens de IA por empresa")).findByText("Nenhum uso de IA no período.")).toBeInTheDocument();
    expect(await within(card("Números conectados")).findByText("Falha ao carregar os números.")).toBeInTheDocument();

    churnFails = false;
    await userEvent.click(within(growth).getByRole("button", { name: "Tentar de novo" }));
    expect(await within(growth).findByRole("checkbox", { name: "Empresas que cancelaram (4)" })).toBeChecked();
    expect(periodsAsked(calls, "churn")).toHaveLength(2);
  });

  it("the numbers table writes the language's numbers, and \"—\" for a number without environment", async () => {
    renderDashboard({
      "GET /admin/dashboard/whatsapp-numbers": () =>
        HttpResponse.json({
          numbers: [{ id: 2, enterprise_name: "Beta", environment_name: null, messages_sent_avg_per_day: 1234.5, messages_sent_total: 37035 }],
        }),
    });
    const row = await within(card("Números conectados")).findByRole("row", { name: /Beta/ });
    expect(within(row).getAllByRole("cell").map((cell) => cell.textContent)).toEqual(["BBeta", "—", "1.234,5", "37.035"]);
  });
});

describe("the multi-line join", () => {
  it("joins on the union of the dates in order, a missing value counting 0", () => {
    const joined = joinByDate({
      sent: [
        { date: "2026-03-03", count: 5 },
        { date: "2026-03-01", count: 2 },
      ],
      received: [
        { date: "2026-03-02", count: 7 },
        { date: "2026-03-03", count: 1 },
      ],
    });
    expect(joined).toEqual([
      { date: "2026-03-01", sent: 2, received: 0 },
      { date: "2026-03-02", sent: 0, received: 7 },
      { date: "2026-03-03", sent: 5, received: 1 },
    ]);
  });
});
