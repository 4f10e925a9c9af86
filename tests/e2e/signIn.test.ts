import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { usePage } from "./support/pages";
import { loadFixtures } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const DELETED_ACCOUNT = {
  users: [
    {
      id: 20,
      uuid: "b7a1c3d5-0000-4000-8000-000000000020",
      name: "Bruno Lima",
      email: "bruno@example.com",
      password: "senha-do-bruno",
      email_verified_at: "2024-01-10T12:00:00Z",
      deleted_at: "2025-03-05T14:07:00",
    },
  ],
};

const suite = useStandInAndBrowser();
const opened = usePage(suite, {
  // Every route the page goes to, in order, including the in-page ones.
  prepare: (context) =>
    context.addInitScript(() => {
      const routes: string[] = [];
      const record = () => routes.push(location.pathname + location.search);
      for (const name of ["pushState", "replaceState"] as const) {
        const original = history[name].bind(history);
        history[name] = (...args: Parameters<History["pushState"]>) => {
          original(...args);
          record();
        };
      }
      record();
      Object.assign(window, { visitedRoutes: routes });
    }),
});
let page: Page;

beforeEach(() => {
  page = opened.page;
});

/** The routes the page went to, a route repeated in place counted once. */
async function visitedRoutes(): Promise<string[]> {
  const routes = await page.evaluate(() => (window as unknown as { visitedRoutes: string[] }).visitedRoutes);
  return routes.filter((route, index) => route !== routes[index - 1]);
}

async function signIn(email: string, password: string): Promise<void> {
  await page.getByLabel("E-mail").fill(email);
  await page.getByLabel("Senha").fill(password);
  await page.getByRole("button", { name: "Entrar", exact: true }).click();
}

describe("signing in", () => {
  it("with e-mail and password lands on /, and on the enterprise of a sign-in address that names one", async () => {
    await page.goto(`${suite.standIn.pageUrl}/login?redirect=%2F%2Fevil.example`);
    await signIn("ana@example.com", "senha-de-teste");
    await page.waitForURL(`${suite.standIn.pageUrl}/c/${ACME}`);
    expect(await visitedRoutes()).toEqual(["/login?redirect=%2F%2Fevil.example", "/", `/c/${ACME}`]);
    expect(await page.evaluate(() => localStorage.getItem("token"))).toBeTruthy();
    const signIns = suite.standIn.state.requests.filter((r) => r.method === "POST" && r.path === "/auth");
    expect(signIns.map((r) => r.body)).toEqual([expect.objectContaining({ email: "ana@example.com", password: "senha-de-teste" })]);

    await page.evaluate(() => localStorage.clear());
    await page.goto(`${suite.standIn.pageUrl}/login/${ACME}`);
    await signIn("ana@example.com", "senha-de-teste");
    await page.waitForURL(`${suite.standIn.pageUrl}/c/${ACME}/`);
    await expect.poll(() => suite.standIn.state.requests.some((r) => r.path === `/enterprise/${ACME}/uuid`)).toBe(true);
    expect((await visitedRoutes()).at(-1)).toBe(`/c/${ACME}/`);
  });

  it("shows the live counter, and the wrong-credentials notice for a wrong password", async () => {
    await page.goto(`${suite.standIn.pageUrl}/login`);
    await page.getByTestId("live-counter").getByText("48.213", { exact: true }).waitFor();
    await signIn("ana@example.com", "errada");
    await page.getByRole("alert").getByText("E-mail/senha incorretos!").waitFor();
    expect(new URL(page.url()).pathname).toBe("/login");
  });

  it("with Google goes through the authorisation server and back to the callback, signed in", async () => {
    await page.goto(`${suite.standIn.pageUrl}/login`);
    await page.getByRole("button", { name: "Google" }).click();
    await page.waitForURL(`${suite.standIn.pageUrl}/c/${ACME}`);
    expect(await page.evaluate(() => localStorage.getItem("token"))).toBeTruthy();

    const exchange = suite.standIn.state.requests.find((r) => r.path === "/auth/social/google");
    expect(exchange?.body).toMatchObject({
      code: expect.any(String),
      code_verifier: expect.stringMatching(/^[A-Za-z0-9_-]{64}$/),
      redirect_uri: `${suite.standIn.pageUrl}/auth/callback`,
      client_id: "standin-web-client",
    });
    const routes = await visitedRoutes();
    expect(routes.some((route) => route.startsWith("/auth/callback?code="))).toBe(true);
    expect(await page.evaluate(() => sessionStorage.getItem("google_oauth_pkce"))).toBeNull();
  });

  it("recovers an account being deleted with the e-mailed code and signs it in", async () => {
    await loadFixtures(suite.standIn, [DELETED_ACCOUNT]);
    await page.goto(`${suite.standIn.pageUrl}/login`);
    await signIn("bruno@example.com", "senha-do-bruno");
    const dialog = page.getByRole("dialog");
    await dialog.getByText("05/03/2025 às 14:07").waitFor();
    await dialog.getByRole("button", { name: "Recuperar minha conta" }).click();
    await dialog.getByText("Código de verificação").waitFor();

    const code = (suite.standIn.state as unknown as { recoveryCodes: Map<string, string> }).recoveryCodes.get("bruno@example.com") ?? "";
    await page.keyboard.type(code.toLowerCase());
    await page.waitForURL((url) => url.pathname !== "/login");
    await page.getByText("Conta restaurada com sucesso").waitFor();
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem("user") ?? "null"))).toMatchObject({ id: 20 });
  });
});
