import { expect, it } from "vitest";
import { ANA, signIn } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const ENTERPRISE = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const ENVIRONMENT = "0d1e2f3a-4b5c-4d6e-8f7a-8b9c0d1e2f3a";

const suite = useStandInAndBrowser();

it("loads the built page, whose request reaches the stand-in with the session and scope headers", async () => {
  const context = await suite.browser.newContext();
  const page = await context.newPage();
  await signIn(page, ANA, suite.standIn.pageUrl);
  const pageErrors: string[] = [];
  page.on("pageerror", (error) => pageErrors.push(error.message));

  await page.goto(`${suite.standIn.pageUrl}/c/${ENTERPRISE}/e/${ENVIRONMENT}/k`);

  const currentUserCalls = () => suite.standIn.state.requests.filter((r) => r.method === "GET" && r.path === "/auth/me");
  await expect.poll(() => currentUserCalls().length).toBeGreaterThan(0);
  expect(currentUserCalls()[0]?.headers).toMatchObject({
    authorization: `Bearer ${ANA.token}`,
    "x-enterprise-id": ENTERPRISE,
    "x-environment-id": ENVIRONMENT,
  });
  expect(pageErrors).toEqual([]);
  await context.close();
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
