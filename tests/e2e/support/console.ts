// The admin console's sign-in, as staff of the stand-in's fixtures.
import type { Page } from "playwright-core";

export const MARTA = { email: "marta@staff.example.com", password: "senha-do-painel" };

/** Fills and sends the console's sign-in page, which the page is on. */
export async function signInToConsole(page: Page): Promise<void> {
  await page.getByLabel("E-mail").fill(MARTA.email);
  await page.getByLabel("Senha").fill(MARTA.password);
  await page.getByRole("button", { name: "Entrar no painel" }).click();
}

/** Opens a console page signed out, signs in on the page it leads to, and waits to be back. */
export async function openConsolePage(page: Page, pageUrl: string, path: string): Promise<void> {
  await page.goto(`${pageUrl}${path}`);
  await page.waitForURL(`${pageUrl}/admin/login`);
  await signInToConsole(page);
  await page.waitForURL(`${pageUrl}${path}`);
}
