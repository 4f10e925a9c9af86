import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { usePage } from "./support/pages";
import { signIn, writeStorages, type Account } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const suite = useStandInAndBrowser();
let page: Page;

// A new, verified account without enterprises; its wizard has no plan step.
const NEW_ACCOUNT: Account = {
  token: "token-nova",
  user: { id: 60, name: "Nova Pessoa", email: "nova@example.com", email_verified_at: "2024-01-10T12:00:00Z" },
};
const FIXTURE = {
  users: [{ ...NEW_ACCOUNT.user, password: "segredo12" }],
  tokens: { [NEW_ACCOUNT.token]: NEW_ACCOUNT.user.id },
  new_onboarding: { plan: "ignore" },
};
// An account whose workspace is set up up to its plan.
const PLAN_ACCOUNT: Account = {
  token: "token-plano",
  user: { id: 61, name: "Paula Plano", email: "paula@example.com", email_verified_at: "2024-01-10T12:00:00Z" },
};
const PLAN_ENTERPRISE = { id: 70, uuid: "7d1a2b3c-4d5e-4f60-8a7b-9c0d1e2f3a4b", name: "Padaria Plano", members: [PLAN_ACCOUNT.user.id] };
const PLAN_FIXTURE = {
  users: [{ ...PLAN_ACCOUNT.user, password: "segredo12" }],
  tokens: { [PLAN_ACCOUNT.token]: PLAN_ACCOUNT.user.id },
  enterprises: [
    {
      ...PLAN_ENTERPRISE,
      onboarding: { update_enterprise: "completed", invite_member: "completed", create_environment: "completed", plan: "pending", completed_at: null },
    },
  ],
};
const DECLINED_CARD = "4000000000000002";
const PNG = Buffer.from("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da63f8cfc0f01f0005000201a1f5a0d40000000049454e44ae426082", "hex");

interface Recorded {
  method: string;
  path: string;
  body: unknown;
}

async function recorded(path: string): Promise<Recorded[]> {
  const answer = await fetch(`${suite.standIn.apiUrl}/__standin/requests`);
  const { requests } = (await answer.json()) as { requests: Recorded[] };
  return requests.filter((request) => request.path === path && request.method !== "GET");
}

const pathname = () => new URL(page.url()).pathname;
const stageNames = () => page.getByLabel("Nome da etapa").evaluateAll((inputs) => inputs.map((input) => (input as HTMLInputElement).value));

const opened = usePage(suite, { fixtures: () => [FIXTURE] });

beforeEach(() => {
  page = opened.page;
});

describe("the onboarding wizard", () => {
  it("takes a new account from welcome to its first enterprise, celebrates and completes there", async () => {
    await signIn(page, NEW_ACCOUNT, suite.standIn.pageUrl);
    await writeStorages(page, suite.standIn.pageUrl, { local: { oxel_show_welcome_onboarding: "1" } });
    await page.goto(`${suite.standIn.pageUrl}/`);

    await page.getByRole("button", { name: "Começar agora" }).click();
    await page.getByRole("button", { name: /Empresarial/ }).click();
    await page.getByLabel("Nome da empresa").fill("Padaria Nova");
    await page.getByTestId("enterprise-avatar-input").setInputFiles({ name: "logo.png", mimeType: "image/png", buffer: PNG });
    await page.getByRole("img", { name: "Logo" }).waitFor();
    await page.getByRole("button", { name: "Continuar" }).click();

    await page.getByRole("heading", { name: "Convide sua equipe" }).waitFor();
    await page.getByLabel("E-mail").fill("bia@example.com");
    await page.getByLabel("Função").selectOption("manager");
    await page.getByRole("button", { name: "Continuar" }).click();

    await page.getByRole("heading", { name: "Crie seu primeiro ambiente" }).waitFor();
    await page.getByLabel("Nome do ambiente").fill("Vendas");
    // The first stage one place down with the keyboard, each move once the list has taken the last.
    // The dragged stage follows the keys at once; the second steps up only once the list knows where
    // the drop would land, so that is what the drop waits for.
    await page.getByRole("button", { name: "Etapas 1" }).focus();
    await page.keyboard.press("Space");
    await page.locator("[data-slot=sortable-item][data-dragging]").waitFor();
    await page.keyboard.press("ArrowDown");
    const second = page.locator("[data-slot=sortable-item]").nth(1);
    await expect.poll(() => second.getAttribute("style")).toMatch(/translate3d\(0px, -[1-9]/);
    await page.keyboard.press("Space");
    await expect.poll(stageNames).toEqual(["Em progresso", "Pendente", "Concluído"]);
    await page.getByRole("button", { name: "Continuar" }).click();

    await page.getByRole("dialog", { name: "Sucesso!" }).waitFor();
    const enterprise = /^\/c\/([0-9a-f-]{36})$/.exec(pathname())?.[1];
    expect(enterprise).toBeTruthy();
    await page.getByRole("button", { name: "Começar a usar" }).click();
    await page.getByRole("dialog").waitFor({ state: "detached" });
    expect(pathname()).toBe(`/c/${enterprise}`);
    expect(await page.evaluate(() => sessionStorage.getItem("onboarding_state"))).toBeNull();

    const [workspace] = await recorded("/onboarding/enterprise");
    expect(workspace?.body).toEqual({ fields: { name: "Padaria Nova" }, files: { photo: { filename: "logo.png", type: "image/png", size: PNG.length } } });
    expect((await recorded("/onboarding/members/invite")).map((request) => request.body)).toEqual([{ invites: [{ email: "bia@example.com", role: "manager" }] }]);
    expect((await recorded("/onboarding/environment")).map((request) => request.body)).toEqual([
      {
        name: "Vendas",
        color: "#2563eb",
        pipelines: [
          { name: "Em progresso", sort: 0, color: "#65a30d" },
          { name: "Pendente", sort: 1, color: "#2563eb" },
          { name: "Concluído", sort: 2, color: "#e11d48" },
        ],
      },
    ]);
    expect(await recorded("/onboarding/complete")).toHaveLength(1);
    const status = await fetch(`${suite.standIn.apiUrl}/api/onboarding/status`, {
      headers: { Authorization: `Bearer ${NEW_ACCOUNT.token}`, "X-Enterprise-Id": enterprise ?? "" },
    });
    expect(await status.json()).toMatchObject({ is_completed: true });
  });
});

describe("the plan step", () => {
  // Sign-in, the wizard and the checkout's frame: room for a loaded machine.
  const PLAN_TEST_MS = 60_000;
  const planOf = () => (suite.standIn.state.enterprises as Map<string, { plan?: string }>).get(PLAN_ENTERPRISE.uuid)?.plan;

  /** The plan step as the tab that went through the wizard's earlier steps has it. */
  async function openPlanStep() {
    await resetStandIn(suite.standIn, [PLAN_FIXTURE]);
    await signIn(page, PLAN_ACCOUNT, suite.standIn.pageUrl);
    const answers = { usageType: "business", enterprise: { name: PLAN_ENTERPRISE.name, uuid: PLAN_ENTERPRISE.uuid } };
    await writeStorages(page, suite.standIn.pageUrl, { session: { onboarding_state: JSON.stringify(answers) } });
    await page.goto(`${suite.standIn.pageUrl}/onboarding/plan`);
  }

  /** The last step, which starts the celebration. */
  const celebration = () => page.getByRole("dialog", { name: "Sucesso!" }).waitFor();

  async function confirmPlan(name: string) {
    await page.getByRole("region", { name }).getByRole("button", { name: "Começar agora" }).click();
    await page.getByRole("button", { name: `Começar com o plano ${name}` }).click();
  }

  it("pays a paid plan in the embedded checkout inside the dialog, a declined card first, and reaches the last step", async () => {
    await openPlanStep();
    await confirmPlan("Negócios");

    const dialog = page.getByRole("dialog", { name: "Pagamento" });
    const checkout = dialog.frameLocator("iframe");
    await checkout.getByLabel("Número do cartão").fill(DECLINED_CARD);
    await checkout.getByRole("button", { name: "Pagar" }).click();
    await checkout.getByRole("alert").filter({ hasText: "Seu cartão foi recusado." }).waitFor();
    expect(await dialog.isVisible()).toBe(true);
    expect(pathname()).toBe("/onboarding/plan");
    expect(planOf()).toBeUndefined();

    await checkout.getByLabel("Número do cartão").fill("4242 4242 4242 4242");
    await checkout.getByRole("button", { name: "Pagar" }).click();
    await page.getByText("Plano ativado com sucesso!").waitFor();
    await dialog.waitFor({ state: "detached" });
    await celebration();
    expect(planOf()).toBe("business");
    expect(await page.evaluate((key) => sessionStorage.getItem(key), `onboarding_pending_plan_id_${PLAN_ENTERPRISE.uuid}`)).toBeNull();
  }, PLAN_TEST_MS);

  it("confirms the free plan without a payment", async () => {
    await openPlanStep();
    await confirmPlan("Grátis");
    await page.getByText("Plano selecionado com sucesso!").waitFor();
    await celebration();
    expect(planOf()).toBe("free");
  }, PLAN_TEST_MS);
});
