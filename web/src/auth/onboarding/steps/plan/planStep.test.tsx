import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { openExternal } from "../../../../core/externalLinks";
import { settings } from "../../../../core/settings";
import { toast } from "../../../../kit/toast";
import { answerApi, type ApiCall } from "../../../../test/apiAnswers";
import type { OnboardingPlan, OnboardingStatus } from "../../onboardingApi";
import { ACME, expectLocation, renderOnboarding, scriptOnboardingApi, statusAnswer, statusAt } from "../../testing";

const payments = vi.hoisted(() => ({
  loads: true,
  refuses: false,
  created: [] as Array<{ key: string; secret: string; onComplete: () => void }>,
}));

function unloadable() {
  const failed = Promise.reject(new Error("no script"));
  failed.catch(() => undefined);
  return failed;
}

vi.mock("../../../../settings/billing/paymentClient", () => ({
  paymentClient: (key: string) =>
    payments.loads
      ? Promise.resolve({
          createEmbeddedCheckout: (secret: string, onComplete: () => void) => {
            if (payments.refuses) return Promise.reject(new Error("unknown secret"));
            payments.created.push({ key, secret, onComplete });
            return Promise.resolve({
              mount: (element: HTMLElement) => {
                element.textContent = `Formulário de pagamento ${secret}`;
              },
              destroy: () => undefined,
            });
          },
        })
      : unloadable(),
}));

vi.mock("../../../../core/externalLinks", () => ({ openExternal: vi.fn(() => Promise.resolve()) }));

const pricing = (brl: [number, number], usd: [number, number]) => ({
  brl: { monthly: brl[0], yearly: brl[1] },
  usd: { monthly: usd[0], yearly: usd[1] },
});
const FREE: OnboardingPlan = { id: 1, name: "Free/Grátis", slug: "free", info: { slug: "free", pricing: pricing([0, 0], [0, 0]) }, limits: { members: 2 } };
const STARTER: OnboardingPlan = { id: 2, name: "Starter/Inicial", slug: "starter", info: { slug: "starter", pricing: pricing([29.9, 299], [6, 60]) }, limits: { members: 10 } };
const BUSINESS: OnboardingPlan = { id: 3, name: "Business/Negócios", slug: "business", info: { slug: "business", pricing: pricing([49.9, 499], [10, 100]) }, limits: { members: null } };
const PENDING_KEY = `onboarding_pending_plan_id_${ACME.uuid}`;

const plain = (text: string | null) => (text ?? "").replace(/\s/g, " ");
const confirmButton = (name: string) => screen.findByRole("button", { name: `Começar com o plano ${name}` });
const invitesSent = (calls: ApiCall[]) => calls.filter((call) => call.path === "/onboarding/members/invite").map((call) => call.body);

interface Opening {
  status?: OnboardingStatus;
  selected?: number | null;
  invites?: Array<{ email: string; role: string; sent?: boolean }>;
  checkout?: (call: ApiCall) => Response;
}

function openPlanStep({ status = {}, selected = null, invites = [], checkout = () => HttpResponse.json({ data: {} }) }: Opening = {}) {
  window.sessionStorage.setItem("onboarding_state", JSON.stringify({ invites }));
  const api = scriptOnboardingApi({
    "GET /onboarding/status": statusAnswer(statusAt("plan", status)),
    "GET /onboarding/plans": () => HttpResponse.json({ data: { plans: [FREE, STARTER, BUSINESS], selected_plan_id: selected } }),
    "POST /onboarding/members/invite": () => HttpResponse.json({ invited: [] }),
  });
  const billing = answerApi({ "POST /checkout": checkout }, { baseUrl: settings.billing_api_base_url });
  renderOnboarding("/onboarding/plan");
  return { api, billing };
}

async function chooseFromOverview(planName: string) {
  const card = await screen.findByRole("region", { name: planName });
  await userEvent.click(within(card).getByRole("button", { name: "Começar agora" }));
  return confirmButton(planName);
}

const secretAnswer = () => HttpResponse.json({ data: { client_secret: "cs_1", publishable_key: "pk_1" } });

beforeEach(() => {
  payments.loads = true;
  payments.refuses = false;
  payments.created.length = 0;
});

afterEach(() => {
  toast.dismiss();
  window.sessionStorage.clear();
  vi.mocked(openExternal).mockClear();
});

describe("the plan overview", () => {
  it("shows the free plan first and re-prices the paid plans by period and currency, per member", async () => {
    openPlanStep();
    const free = await screen.findByRole("region", { name: "Grátis" });
    expect(within(free).getByText("Recomendado para começar")).toBeInTheDocument();
    const business = screen.getByRole("region", { name: "Negócios" });
    expect(within(business).getByText("Mais popular")).toBeInTheDocument();
    expect(within(business).getByText("Tudo do Starter, mais:")).toBeInTheDocument();
    const price = () => plain(within(business).getByText(/\d,\d\d|\d\.\d\d/).textContent);
    expect(price()).toBe("R$ 49,90");

    await userEvent.click(screen.getByRole("switch", { name: "Anual" }));
    expect(price()).toBe("R$ 499,00");
    expect(within(business).getByText("por membro, anual")).toBeInTheDocument();
    await userEvent.selectOptions(screen.getByRole("combobox", { name: "Moeda" }), "usd");
    expect(price()).toBe("US$ 100,00");
    expect(plain(within(screen.getByRole("region", { name: "Inicial" })).getByText(/\d,\d\d/).textContent)).toBe("US$ 60,00");
  });

  it("confirms a chosen plan with its benefits and goes back to the overview, forgetting the pending plan", async () => {
    window.sessionStorage.setItem(PENDING_KEY, String(STARTER.id));
    openPlanStep();
    await confirmButton("Inicial");
    await userEvent.click(screen.getByRole("button", { name: /^Negócios/ }));
    expect(screen.getByRole("button", { name: /^Negócios/ })).toHaveAttribute("aria-pressed", "true");
    expect(screen.getByText("Gerente de sucesso dedicado")).toBeInTheDocument();
    expect(screen.getByTestId("order-total")).toHaveTextContent(/49,90 por mês/);

    await userEvent.click(screen.getByRole("button", { name: "Voltar" }));
    expect(await screen.findByRole("heading", { name: "Escolha seu plano" })).toBeInTheDocument();
    expect(window.sessionStorage.getItem(PENDING_KEY)).toBeNull();
  });
});

describe("the preselected plan", () => {
  it.each<[string, Opening, string | null, string, boolean]>([
    ["the status's slug before the selected id", { status: { selected_plan_slug: "business" }, selected: STARTER.id }, String(STARTER.id), "Negócios", false],
    ["the server's selected id before the pending plan", { selected: STARTER.id }, String(BUSINESS.id), "Inicial", false],
    ["the pending plan of this enterprise", {}, String(BUSINESS.id), "Negócios", true],
  ])("is %s", async (_case, opening, pending, planName, offersBack) => {
    if (pending) window.sessionStorage.setItem(PENDING_KEY, pending);
    window.sessionStorage.setItem("onboarding_pending_plan_id_other", String(FREE.id));
    openPlanStep(opening);
    await confirmButton(planName);
    expect(screen.queryByRole("button", { name: "Voltar" }) !== null).toBe(offersBack);
  });

  it("ignores a pending plan that is no longer offered", async () => {
    window.sessionStorage.setItem(PENDING_KEY, "99");
    openPlanStep();
    expect(await screen.findByRole("heading", { name: "Escolha seu plano" })).toBeInTheDocument();
  });
});

describe("the free plan's member limit", () => {
  const invitation = (index: number) => ({ email: `p${index}@empresa.com`, role: "member" });

  it.each([
    ["below it", 0, "1/2", true, false],
    ["at it", 1, "2/2", false, false],
    ["above it", 2, "3/2", false, true],
  ])("%s", async (_case, invited, count, editorShown, overLimit) => {
    openPlanStep({ invites: Array.from({ length: invited }, (_, index) => invitation(index)) });
    await chooseFromOverview("Grátis");
    expect(screen.getByTestId("member-count")).toHaveTextContent(count);
    expect(screen.queryByLabelText("E-mail") !== null).toBe(editorShown);
    expect(screen.queryByText("Limite do plano grátis") !== null).toBe(overLimit);
    expect(screen.getByRole("button", { name: "Começar com o plano Grátis" })).toHaveProperty("disabled", overLimit);
    expect(screen.getByTestId("order-total")).toHaveTextContent("Grátis");
  });

  it("enables the confirmation once an invitation is removed", async () => {
    openPlanStep({ invites: [invitation(1), invitation(2)] });
    const confirm = await chooseFromOverview("Grátis");
    expect(confirm).toBeDisabled();
    await userEvent.click(screen.getByRole("button", { name: "Remover p2@empresa.com" }));
    expect(confirm).toBeEnabled();
  });
});

describe("the checkout", () => {
  it("sends the invitations not sent yet, keeps the plan as pending and opens the embedded checkout", async () => {
    const { api, billing } = openPlanStep({
      checkout: secretAnswer,
      invites: [
        { email: "bia@empresa.com", role: "member", sent: true },
        { email: "caio@empresa.com", role: "manager" },
      ],
    });
    await chooseFromOverview("Negócios");
    await userEvent.click(screen.getByRole("switch", { name: "Anual" }));
    await userEvent.click(await confirmButton("Negócios"));

    const dialog = await screen.findByRole("dialog", { name: "Pagamento" });
    expect(within(dialog).getByText("Pagamento seguro processado pelo nosso parceiro de pagamentos.")).toBeInTheDocument();
    await within(dialog).findByText("Formulário de pagamento cs_1");
    expect(payments.created.map(({ key, secret }) => [key, secret])).toEqual([["pk_1", "cs_1"]]);
    expect(invitesSent(api)).toEqual([{ invites: [{ email: "caio@empresa.com", role: "manager" }] }]);
    expect(billing.map((call) => [call.body, call.headers.get("X-Enterprise-Id")])).toEqual([
      [{ plan_id: BUSINESS.id, interval: "year", ui_mode: "embedded", coin: "brl" }, ACME.uuid],
    ]);
    expect(window.sessionStorage.getItem(PENDING_KEY)).toBe(String(BUSINESS.id));
  });

  it.each<[string, () => Response, string | null, string]>([
    ["no payment needed", () => HttpResponse.json({ data: { skiped_stripe: true } }), "Plano selecionado com sucesso!", "/onboarding/tips"],
    ["an address", () => HttpResponse.json({ data: { checkout: { url: "https://pay.example/s/1" } } }), null, "/onboarding/plan"],
    ["nothing it can use", () => HttpResponse.json({ data: {} }), "Não foi possível atualizar o plano.", "/onboarding/plan"],
    ["a refusal", () => HttpResponse.json({ message: "Plano inválido" }, { status: 422 }), "Não foi possível atualizar o plano.", "/onboarding/plan"],
  ])("answered with %s", async (_case, checkout, message, location) => {
    openPlanStep({ checkout });
    await userEvent.click(await chooseFromOverview("Inicial"));
    if (message) expect(await screen.findByText(message)).toBeInTheDocument();
    else await waitFor(() => expect(openExternal).toHaveBeenCalledWith("https://pay.example/s/1"));
    await expectLocation(location);
    expect(screen.queryByRole("dialog")).toBeNull();
    if (location === "/onboarding/plan") expect(await confirmButton("Inicial")).toBeEnabled();
  });

  it("ends the step once when the payment completes, even when told twice", async () => {
    window.sessionStorage.setItem(PENDING_KEY, String(BUSINESS.id));
    openPlanStep({ checkout: secretAnswer });
    await userEvent.click(await confirmButton("Negócios"));
    await screen.findByText("Formulário de pagamento cs_1");

    const [created] = payments.created;
    created?.onComplete();
    created?.onComplete();
    expect(await screen.findByText("Plano ativado com sucesso!")).toBeInTheDocument();
    await expectLocation("/onboarding/tips");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getAllByText("Plano ativado com sucesso!")).toHaveLength(1);
    expect(window.sessionStorage.getItem(PENDING_KEY)).toBeNull();
  });

  it.each([
    ["a client that cannot load", () => (payments.loads = false)],
    ["a secret the provider refuses", () => (payments.refuses = true)],
  ])("closes the dialog with a word for %s and keeps the pending plan", async (_case, breakPayments) => {
    breakPayments();
    openPlanStep({ checkout: secretAnswer });
    await userEvent.click(await chooseFromOverview("Negócios"));

    expect(await screen.findByText("Não foi possível atualizar o plano.")).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(screen.queryByText("Carregando...")).toBeNull();
    expect(await confirmButton("Negócios")).toBeEnabled();
    expect(window.sessionStorage.getItem(PENDING_KEY)).toBe(String(BUSINESS.id));
  });
});
