import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { useStandInAndBrowser } from "./support/suite";

const USER_CHANNEL = "private-dev.user.1";

const suite = useStandInAndBrowser();
let page: Page;

beforeAll(async () => {
  page = await suite.browser.newPage();
});

afterAll(async () => {
  await page?.close();
});

describe("the user's realtime channel", () => {
  it("is subscribed through the stand-in with the session's token and delivers a pushed profile change", async () => {
    const pageErrors: string[] = [];
    page.on("pageerror", (error) => pageErrors.push(error.message));
    await page.goto(`${suite.standIn.pageUrl}/blank`);
    await page.evaluate(() => {
      window.localStorage.setItem("token", "fixture-token-ana");
      window.localStorage.setItem("user", JSON.stringify({ id: 1, name: "Ana" }));
    });
    await page.goto(`${suite.standIn.pageUrl}/`);
    await page.waitForFunction(() => JSON.parse(window.localStorage.getItem("user") ?? "{}").name === "Ana Souza");
    await expect.poll(() => suite.standIn.realtime.channelsInfo()[USER_CHANNEL]?.subscription_count).toBe(1);

    const authorisation = suite.standIn.state.requests.find((request) => request.path === "/broadcasting/auth");
    expect(authorisation).toMatchObject({
      server: "api",
      method: "POST",
      headers: { authorization: "Bearer fixture-token-ana" },
      body: { channel_name: USER_CHANNEL, socket_id: expect.stringMatching(/^\d+\.\d+$/) },
    });

    const sent = suite.standIn.realtime.publish({
      channels: [USER_CHANNEL],
      name: ".user.profile.updated",
      data: { name: "Ana Realtime" },
    });
    expect(sent).toBe(1);
    await page.waitForFunction(() => JSON.parse(window.localStorage.getItem("user") ?? "{}").name === "Ana Realtime");
    const stored = await page.evaluate(() => JSON.parse(window.localStorage.getItem("user") ?? "null") as unknown);
    expect(stored).toMatchObject({ id: 1, name: "Ana Realtime" });
    expect(pageErrors).toEqual([]);
  });
});
