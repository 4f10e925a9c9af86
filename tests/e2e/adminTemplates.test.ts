import type { Page } from "playwright-core";
import { beforeEach, describe, it } from "vitest";
import { openConsolePage } from "./support/console";
import { fixture } from "./support/fixtures";
import { usePage } from "./support/pages";
import { useStandInAndBrowser } from "./support/suite";

const suite = useStandInAndBrowser();
const opened = usePage(suite, { fixtures: () => [fixture("templates")], shareContext: true });
let page: Page;

beforeEach(() => {
  page = opened.page;
});

const openSignedIn = (path: string) => openConsolePage(page, suite.standIn.pageUrl, path);

describe("the console's templates", () => {
  it("moves an approved template from Pendentes to Ativos", async () => {
    await openSignedIn("/admin/models/catalog");
    await page.getByRole("tab", { name: "Pendentes" }).click();
    await page.getByRole("link", { name: /Campanhas/ }).click();
    await page.getByRole("button", { name: "Aprovar" }).click();
    await page.getByText("Modelo aprovado").waitFor();
    await page.getByRole("tab", { name: "Pendentes", selected: true }).waitFor();
    await page.getByRole("link", { name: /Recrutamento/ }).waitFor();
    await page.getByRole("link", { name: /Campanhas/ }).waitFor({ state: "detached" });
    await page.getByRole("tab", { name: "Ativos" }).click();
    await page.getByText("Campanhas", { exact: true }).waitFor();
  });

  it("creates, renames and deletes a category", async () => {
    await openSignedIn("/admin/models/categories");
    await page.getByRole("button", { name: "Nova categoria" }).click();
    const creating = page.getByRole("dialog");
    await creating.getByLabel("Título").fill("Suporte");
    await creating.getByRole("button", { name: "Criar" }).click();
    await creating.waitFor({ state: "detached" });
    const row = (name: string) => page.getByRole("row").filter({ has: page.getByRole("cell", { name, exact: true }) });
    await row("Suporte").waitFor();

    await row("Suporte").getByRole("button", { name: "Editar" }).click();
    const editing = page.getByRole("dialog");
    await editing.getByLabel("Título").fill("Suporte técnico");
    await editing.getByRole("button", { name: "Salvar" }).click();
    await editing.waitFor({ state: "detached" });
    await row("Suporte técnico").waitFor();

    await row("Suporte técnico").getByRole("button", { name: "Excluir" }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: "Excluir" }).click();
    await row("Suporte técnico").waitFor({ state: "detached" });
  });

  it("keeps a saved WhatsApp prompt through a reload", async () => {
    await openSignedIn("/admin/ai-agent");
    const prompt = page.getByRole("textbox", { name: "WhatsApp" });
    await prompt.fill("Responda sempre em português, com cordialidade.");
    await page.getByRole("region", { name: "WhatsApp" }).getByRole("button", { name: "Salvar" }).click();
    await page.getByRole("region", { name: "WhatsApp" }).getByRole("button", { name: "Salvar", disabled: true }).waitFor();
    await page.reload();
    await page.waitForFunction(() => {
      const field = document.querySelector<HTMLTextAreaElement>('textarea[aria-label="WhatsApp"]');
      return field?.value === "Responda sempre em português, com cordialidade.";
    });
  });
});
