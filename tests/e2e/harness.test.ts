import { expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { useContexts } from "./support/pages";
import { ANA, signIn } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const ENVIRONMENT = "0d1e2f3a-4b5c-4d6e-8f7a-8b9c0d1e2f3a";

const suite = useStandInAndBrowser();
const contexts = useContexts(suite);

it("loads the built page, whose request reaches the stand-in with the session and scope headers", async () => {
  const page = await contexts.newPage();
  await signIn(page, ANA, suite.standIn.pageUrl);
  const pageErrors: string[] = [];
  page.on("pageerror", (error) => pageErrors.push(error.message));

  await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/e/${ENVIRONMENT}/k`);

  const currentUserCalls = () => suite.standIn.state.requests.filter((r) => r.method === "GET" && r.path === "/auth/me");
  await expect.poll(() => currentUserCalls().length).toBeGreaterThan(0);
  expect(currentUserCalls()[0]?.headers).toMatchObject({
    authorization: `Bearer ${ANA.token}`,
    "x-enterprise-id": ACME,
    "x-environment-id": ENVIRONMENT,
  });
  expect(pageErrors).toEqual([]);
});

it("looks up no host name, so a page's outside hosts fail at once: not even localhost is resolved", async () => {
  const context = await suite.browser.newContext();
  const page = await context.newPage();
  const failures: (string | undefined)[] = [];
  page.on("requestfailed", (request) => failures.push(request.failure()?.errorText));

  await expect(page.goto(suite.standIn.pageUrl.replace("127.0.0.1", "localhost"))).rejects.toThrow();

  expect(failures).toEqual(["net::ERR_NAME_NOT_RESOLVED"]);
  await context.close();
});
