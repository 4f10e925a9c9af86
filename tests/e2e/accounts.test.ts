import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { usePage } from "./support/pages";
import { outbox } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const suite = useStandInAndBrowser();
const opened = usePage(suite);
let page: Page;

beforeEach(() => {
  page = opened.page;
});

const storedToken = () => page.evaluate(() => localStorage.getItem("token"));

describe("accounts", () => {
  it("a visitor registers on /sign-up and ends signed in", async () => {
    await page.goto(`${suite.standIn.pageUrl}/sign-up`);
    await page.getByLabel("Nome completo").fill("Nova Pessoa");
    await page.getByLabel("E-mail").fill("nova@example.com");
    await page.getByLabel("Telefone").fill("11987654321");
    await page.getByLabel("Senha", { exact: true }).fill("segredo12");
    await page.getByLabel("Confirmar senha").fill("segredo12");
    await page.getByRole("checkbox", { name: "Aceito os termos e condições" }).click();
    await page.getByRole("button", { name: "Registrar-se" }).click();

    await page.waitForURL((url) => url.pathname !== "/sign-up");
    expect(await storedToken()).toBeTruthy();
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem("user") ?? "null"))).toMatchObject({
      email: "nova@example.com",
      phone: "+5511987654321",
      email_verified_at: null,
    });
    expect(await page.evaluate(() => localStorage.getItem("oxel_show_welcome_onboarding"))).toBe("1");
    expect((await outbox(suite.standIn, "nova@example.com")).map((message) => message.kind)).toEqual(["activation"]);
  });

  it("a user resets the password with the e-mailed code and signs in with the new one", async () => {
    await page.goto(`${suite.standIn.pageUrl}/login`);
    await page.getByRole("link", { name: "Esqueceu sua senha?" }).click();
    // Both pages have an e-mail field: wait for the reset page's own.
    await page.getByRole("button", { name: "Enviar código" }).waitFor();
    await page.getByLabel("E-mail").fill("ana@example.com");
    await page.getByRole("button", { name: "Enviar código" }).click();
    await page.getByRole("button", { name: "Resetar senha" }).waitFor();

    const [sent] = await outbox(suite.standIn, "ana@example.com");
    expect(sent).toMatchObject({ kind: "password_reset", code: expect.stringMatching(/^[A-Z0-9]{6}$/) });
    await page.keyboard.type(sent?.code?.toLowerCase() ?? "");
    await page.getByLabel("Nova senha", { exact: true }).fill("nova-senha-9");
    await page.getByLabel("Confirme a nova senha").fill("nova-senha-9");
    await page.getByRole("button", { name: "Alterar senha" }).click();
    await page.getByRole("heading", { name: "Senha redefinida" }).waitFor();

    await page.getByRole("link", { name: "Voltar para o Login" }).click();
    await page.getByRole("button", { name: "Entrar", exact: true }).waitFor();
    await page.getByLabel("E-mail").fill("ana@example.com");
    await page.getByLabel("Senha").fill("nova-senha-9");
    await page.getByRole("button", { name: "Entrar", exact: true }).click();
    await page.waitForURL(`${suite.standIn.pageUrl}/c/${ACME}`);
    expect(await storedToken()).toBeTruthy();
  });
});
