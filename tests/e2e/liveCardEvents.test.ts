// Two members of one environment, each on its board: a card the second creates through
// its card queue reaches the first as "card.created" on the environment's channel, and
// the page that sent it hears nothing back.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { ACME, fixture, VENDAS } from "./support/fixtures";
import { useContexts } from "./support/pages";
import { ANA, signIn, writeStorages, type Account } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const CHANNEL = "private-dev.enterprise.3.environment.9";
const DUDA: Account = { token: "fixture-token-duda", user: { id: 23, name: "Duda", email_verified_at: "2024-01-10T12:00:00Z" } };
const CARD = { uuid: "7b8c9d0e-1f2a-4b3c-8d4e-5f6a7b8c9d0e", title: "Criado por Duda", pipelineId: 91, environmentId: 9 };

/** Duda joins Acme and Vendas (as its owner, the default level) beside Ana. */
function dudaInVendas() {
  const standard = fixture<Record<string, Record<string, unknown>[]>>("default");
  const acme = standard.enterprises?.find((enterprise) => enterprise.id === 3);
  const vendas = standard.environments?.find((environment) => environment.id === 9);
  return {
    users: [{ id: 23, uuid: "00000000-0000-4000-8000-000000000023", name: "Duda", email: "duda@example.com", email_verified_at: "2024-01-10T12:00:00Z" }],
    tokens: { [DUDA.token]: 23 },
    enterprises: [{ ...acme, members: [1, 23] }],
    environments: [{ ...vendas, members: [1, 23] }],
  };
}

interface DebugWindow {
  oxelDb?: {
    db: { table: (name: string) => { toArray: () => Promise<Record<string, unknown>[]> } };
    cardQueue: { enqueueCardCreate: (payload: unknown) => Promise<unknown> };
  };
  heard?: { name: string; detail: Record<string, unknown> }[];
}

const suite = useStandInAndBrowser();
const contexts = useContexts(suite);

/** A page of its own browser context, signed in as `as`, on Vendas's board, noting the remote card events it hears. */
async function openBoard(as: Account): Promise<Page> {
  const page = await contexts.newPage({
    prepare: (context) =>
      context.addInitScript(() => {
        const heard: { name: string; detail: unknown }[] = [];
        (window as unknown as { heard: typeof heard }).heard = heard;
        for (const name of ["card-created-remote", "card-deleted", "card-moved-remote"]) {
          window.addEventListener(name, (event) => heard.push({ name, detail: (event as CustomEvent).detail }));
        }
      }),
  });
  await signIn(page, as, suite.standIn.pageUrl);
  await writeStorages(page, suite.standIn.pageUrl, { local: { "oxel:debug": "1" } });
  await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/e/${VENDAS}/k`);
  await expect.poll(() => page.evaluate(() => (window as unknown as DebugWindow).oxelDb !== undefined), { timeout: 20_000 }).toBe(true);
  return page;
}

const heard = (page: Page) => page.evaluate(() => (window as unknown as DebugWindow).heard ?? []);
const rows = (page: Page, table: string) => page.evaluate(async (name) => (await (window as unknown as DebugWindow).oxelDb?.db.table(name).toArray()) ?? [], table);
const syncsOf = (token: string) => suite.standIn.state.requests.filter((request) => request.path === "/sync" && request.headers.authorization === `Bearer ${token}`).length;

describe("live card events", () => {
  it("bring a card another member created into the board's local store, and not back to its sender", { timeout: 90_000 }, async () => {
    await resetStandIn(suite.standIn, [fixture("cards"), dudaInVendas()]);
    const ana = await openBoard(ANA);
    const duda = await openBoard(DUDA);
    await expect.poll(() => suite.standIn.realtime.channelsInfo()[CHANNEL]?.subscription_count, { timeout: 20_000 }).toBe(2);
    const anaSyncs = syncsOf(ANA.token);

    await duda.evaluate(async (card) => {
      await (window as unknown as DebugWindow).oxelDb?.cardQueue.enqueueCardCreate(card);
    }, CARD);

    await expect
      .poll(async () => (await heard(ana)).map(({ name, detail }) => [name, detail.pipeline_id, (detail.card as Record<string, unknown>).card_id]), { timeout: 20_000 })
      .toEqual([["card-created-remote", 91, expect.any(Number)]]);
    const [{ detail }] = await heard(ana);
    const cardId = (detail.card as { card_id: number }).card_id;
    await expect.poll(async () => (await rows(ana, "cards")).filter((row) => row.uuid === CARD.uuid).map((row) => [row.serverId, row.title]), { timeout: 20_000 }).toEqual([[cardId, CARD.title]]);
    await expect.poll(async () => (await rows(ana, "cardPivots")).filter((row) => row.card_id === cardId).map((row) => [row.pipeline_id, row.environment_id]), { timeout: 20_000 }).toEqual([[91, 9]]);
    // the card came by the event, not by a synchronisation
    expect(syncsOf(ANA.token)).toBe(anaSyncs);

    const created = suite.standIn.state.requests.filter((request) => request.method === "POST" && request.path === "/card");
    expect(created.map((request) => request.headers.authorization)).toEqual([`Bearer ${DUDA.token}`]);
    expect(created[0]?.headers["x-socket-id"]).toEqual(expect.any(String));
    expect(await heard(duda)).toEqual([]);
  });
});
