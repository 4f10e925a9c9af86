import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { fixture } from "./support/fixtures";
import { usePage } from "./support/pages";
import { ANA, signIn } from "./support/session";
import { loadFixtures, outbox, type SentMessage } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const GAMA_INVITATION = "b1c2d3e4-f5a6-4b7c-8d9e-0f1a2b3c4d5e";

const suite = useStandInAndBrowser();
const opened = usePage(suite);
let page: Page;

beforeEach(() => {
  page = opened.page;
});

/** The last activation e-mail the stand-in "sent" to `to`. */
async function activationMail(to: string): Promise<SentMessage> {
  const sent = await outbox(suite.standIn, to);
  const mail = sent.filter((message) => message.kind === "activation" && message.channel === "email").at(-1);
  if (!mail) throw new Error(`no activation e-mail to ${to}`);
  return mail;
}

const path = () => new URL(page.url()).pathname + new URL(page.url()).search;

describe("activating an account", () => {
  it("a visitor registers, lands on /verify-email, types the e-mailed code and ends in the onboarding wizard", async () => {
    await page.goto(`${suite.standIn.pageUrl}/sign-up`);
    await page.getByLabel("Nome completo").fill("Nova Pessoa");
    await page.getByLabel("E-mail").fill("nova@example.com");
    await page.getByLabel("Telefone").fill("11987654321");
    await page.getByLabel("Senha", { exact: true }).fill("segredo12");
    await page.getByLabel("Confirmar senha").fill("segredo12");
    await page.getByRole("checkbox", { name: "Aceito os termos e condições" }).click();
    await page.getByRole("button", { name: "Registrar-se" }).click();
    await page.waitForURL(`${suite.standIn.pageUrl}/verify-email`);

    const { code } = await activationMail("nova@example.com");
    await page.getByLabel("Código de verificação").click();
    await page.keyboard.type(code ?? "");
    await page.getByText("E-mail verificado com sucesso!").waitFor();
    await page.waitForURL((url) => url.pathname === "/onboarding/welcome");
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("user") ?? "null") as { email_verified_at?: string } | null);
    expect(stored?.email_verified_at).toBeTruthy();
  });

  it("the e-mailed link signs a signed-out browser in", async () => {
    const registered = await fetch(`${suite.standIn.apiUrl}/api/user`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ name: "Nova Pessoa", email: "nova@example.com", password: "segredo12" }),
    });
    expect(registered.status).toBe(200);
    const { link } = await activationMail("nova@example.com");

    // The page shows this for two seconds from its start, so the wait starts before the load event.
    await page.goto(`${suite.standIn.pageUrl}${link ?? ""}`, { waitUntil: "commit" });
    await page.getByText("Verificando sua conta...").waitFor();
    // A new account without enterprises goes on into the wizard.
    await page.waitForURL((url) => url.pathname === "/onboarding/usage-type");
    expect(await page.evaluate(() => localStorage.getItem("token"))).toBeTruthy();
  });
});

describe("an invitation link", () => {
  it("accepts the invitation of a signed-in user and ends on the invitations tab", async () => {
    await loadFixtures(suite.standIn, [fixture("settings")]);
    await signIn(page, ANA, suite.standIn.pageUrl);
    // The toast is up for a few seconds, whenever the page's load event comes.
    await page.goto(`${suite.standIn.pageUrl}/invite/${GAMA_INVITATION}`, { waitUntil: "commit" });
    await page.waitForURL((url) => url.pathname === "/manage-enterprises", { waitUntil: "commit" });
    expect(path()).toBe("/manage-enterprises?tab=convites");
    await page.getByText("Convite aceito com sucesso!").waitFor();
    const enterprises = suite.standIn.state.enterprises as Map<string, { members: number[] }>;
    const gama = enterprises.get("5c4b3a29-1807-4f6e-9d5c-4b3a29180706");
    expect(gama?.members).toContain(1);
  });
});
