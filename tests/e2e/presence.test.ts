import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { ANA, signIn } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

const suite = useStandInAndBrowser();
let page: Page;

beforeAll(async () => {
  page = await suite.browser.newPage();
});

afterAll(async () => {
  await page?.close();
});

const heartbeats = () => suite.standIn.state.requests.filter((request) => request.path === "/presence/heartbeat");
const snapshots = () => suite.standIn.state.requests.filter((request) => request.path.startsWith("/presence/enterprise/"));

describe("presence of a signed-in page", () => {
  it("sends its first heartbeat at once as web, with a connection id that a reload keeps", async () => {
    await signIn(page, ANA, suite.standIn.pageUrl);
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/profile/profile-user`);
    await expect.poll(() => heartbeats().length, { timeout: 5_000 }).toBeGreaterThan(0);
    const first = heartbeats()[0]!.body as { connection_id: string; device: string; state: string };
    expect(first).toMatchObject({ device: "web", state: "active", connection_id: expect.stringMatching(UUID) });

    const before = heartbeats().length;
    await page.reload();
    await expect.poll(() => heartbeats().length, { timeout: 5_000 }).toBeGreaterThan(before);
    expect(heartbeats().at(-1)!.body).toMatchObject({ connection_id: first.connection_id });
  });

  it("fetches the enterprise's snapshot again after the realtime connection is dropped", async () => {
    await expect.poll(() => snapshots().length, { timeout: 20_000 }).toBeGreaterThan(0);
    await expect.poll(() => suite.standIn.realtime.channelsInfo()["private-dev.user.1"]?.subscription_count, { timeout: 20_000 }).toBe(1);
    const before = snapshots().length;
    suite.standIn.realtime.dropConnections();
    await expect.poll(() => snapshots().length, { timeout: 20_000 }).toBeGreaterThan(before);
  });
});
