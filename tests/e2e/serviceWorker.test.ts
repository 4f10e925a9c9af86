// The built page's service worker in Chromium, served over loopback http.
import { describe, expect, it } from "vitest";
import { useContexts } from "./support/pages";
import { useStandInAndBrowser } from "./support/suite";

const suite = useStandInAndBrowser();
const contexts = useContexts(suite);

describe("the service worker", () => {
  it("registers the built /sw.js with scope / and it becomes the page's active worker", async () => {
    const page = await contexts.newPage();
    await page.goto(`${suite.standIn.pageUrl}/`);
    const registration = await page.evaluate(async () => {
      const ready = await navigator.serviceWorker.ready;
      const worker = ready.active;
      if (worker && worker.state !== "activated") await new Promise((resolve) => worker.addEventListener("statechange", resolve));
      return { scope: ready.scope, script: ready.active?.scriptURL, state: ready.active?.state };
    });
    expect(registration).toEqual({ scope: `${suite.standIn.pageUrl}/`, script: `${suite.standIn.pageUrl}/sw.js`, state: "activated" });
  });
});
