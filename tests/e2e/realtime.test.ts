import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { ANA, signIn } from "./support/session";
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
    await signIn(page, ANA, suite.standIn.pageUrl);
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/profile/profile-user`);
    // The profile page shows the user's name as the session holds it.
    const shownName = (name: string) => page.getByRole("definition").getByText(name, { exact: true });
    await shownName("Ana Souza").waitFor();
    await expect.poll(() => suite.standIn.realtime.channelsInfo()[USER_CHANNEL]?.subscription_count).toBe(1);

    const authorisation = suite.standIn.state.requests.find((request) => request.path === "/broadcasting/auth");
    expect(authorisation).toMatchObject({
      server: "api",
      method: "POST",
      headers: { authorization: `Bearer ${ANA.token}` },
      body: { channel_name: USER_CHANNEL, socket_id: expect.stringMatching(/^\d+\.\d+$/) },
    });

    const sent = suite.standIn.realtime.publish({
      channels: [USER_CHANNEL],
      name: ".user.profile.updated",
      data: { name: "Ana Realtime" },
    });
    expect(sent).toBe(1);
    await shownName("Ana Realtime").waitFor();
    const stored = await page.evaluate(() => JSON.parse(window.localStorage.getItem("user") ?? "null") as unknown);
    expect(stored).toMatchObject({ id: 1, name: "Ana Realtime" });
    expect(pageErrors).toEqual([]);
  });
});
