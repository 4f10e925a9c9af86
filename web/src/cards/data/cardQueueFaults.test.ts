// Random card and column changes sent through the queue to the real stand-in while the
// network drops, the server fails, answers get lost and the page reloads. Once the faults
// stop and the queue and a synchronisation have run, the server and the local tables must
// agree with what was asked, in the order it was asked. Fixed seeds run in CI; more runs
// with OXEL_FAULT_RUNS, another seed with OXEL_FAULT_SEED.
import fc from "fast-check";
import { http, HttpResponse } from "msw";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { expect, it, vi } from "vitest";
import { settings } from "../../core/settings";
import { server } from "../../test/server";
import { signIn } from "../../test/session";
import { standInForThisFile } from "../../test/standInProcess";
import type { PendingAction } from "../../offline/queue/types";

const CARDS_FIXTURE = join(import.meta.dirname, "../../../../tests/service/fixtures/cards.json");
const RUNS = Number(process.env.OXEL_FAULT_RUNS ?? 60);
const SEED = Number(process.env.OXEL_FAULT_SEED ?? 20261216);
const ENVIRONMENT = 9;
const FIXTURE_COLUMN = 91;
const standIn = standInForThisFile();

// ---- the network between the page and the stand-in

const network = { online: true, inFlight: new Set<AbortController>() };

function forwardApiToStandIn(): void {
  const basePath = new URL(settings.api_base_url).pathname;
  server.use(
    http.all(`${settings.api_base_url}/*`, async ({ request }) => {
      if (!network.online) return HttpResponse.error();
      const controller = new AbortController();
      network.inFlight.add(controller);
      try {
        const url = new URL(request.url);
        const body = ["GET", "HEAD"].includes(request.method) ? undefined : await request.arrayBuffer();
        const target = `${standIn.apiUrl}/api${url.pathname.slice(basePath.length)}${url.search}`;
        const answer = await fetch(target, { method: request.method, headers: request.headers, body, signal: controller.signal });
        return new HttpResponse(await answer.arrayBuffer(), { status: answer.status, headers: answer.headers });
      } catch {
        return HttpResponse.error();
      } finally {
        network.inFlight.delete(controller);
      }
    }),
  );
}

function cutOpenConnections(): void {
  for (const controller of network.inFlight) controller.abort();
}

async function control(method: string, path: string, body?: unknown): Promise<unknown> {
  const init: RequestInit = { method };
  if (body !== undefined) Object.assign(init, { headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
  const answer = await fetch(`${standIn.apiUrl}/__standin${path}`, init);
  return answer.status === 204 ? null : answer.json();
}

// ---- one page: the queue's modules as a fresh page load imports them

async function loadPage() {
  const [cards, columns, actionStore, events, runQueue, startQueue, runSync, db] = await Promise.all([
    import("./cardActions"),
    import("../../environments/columns/columnOps"),
    import("../../offline/queue/actionStore"),
    import("../../offline/queue/queueEvents"),
    import("../../offline/queue/runQueue"),
    import("../../offline/queue/startQueue"),
    import("../../offline/runSync"),
    import("../../offline/offlineDb"),
  ]);
  cards.registerCardEntities();
  columns.registerColumnEntity();
  const failedAt = new Map<string, number>();
  events.onQueueEvent((event) => {
    if (event.tipo === "falha") failedAt.set(event.acao.id, Date.now());
  });
  await startQueue.startQueue();
  return { ...cards, ...columns, ...actionStore, ...runQueue, ...runSync, offlineDb: db.offlineDb, failedAt };
}

type Page = Awaited<ReturnType<typeof loadPage>>;

interface Real {
  page: Page;
  failedAt: Map<string, number>;
}

interface Model {
  cards: string[];
  columns: string[];
  next: number;
  /** Whether the server was told to fail requests (which may fail actions for good). */
  serverErrors: boolean;
}

const uuidOf = (kind: number, n: number) => `${kind.toString(16).padStart(8, "0")}-0000-4000-8000-${n.toString(16).padStart(12, "0")}`;
/**
 * Starts a change and waits until its action is stored (or the call ended without one),
 * not for its outcome: the user goes on while the queue works.
 */
async function enqueue(page: Page, change: () => Promise<unknown>): Promise<void> {
  const before = new Set((await page.listAllActions()).map((action) => action.id));
  let ended = false;
  void change()
    .catch(() => undefined)
    .finally(() => (ended = true));
  await vi.waitFor(async () => expect(ended || (await page.listAllActions()).length > before.size).toBe(true), { interval: 2, timeout: 8_000 });
  for (const action of await page.listAllActions()) if (!before.has(action.id) && !storedAt.has(action.id)) storedAt.set(action.id, Date.now());
}

/** When the test saw each action stored. */
const storedAt = new Map<string, number>();
const pick = <T>(list: readonly T[], at: number): T | undefined => (list.length ? list[at % list.length] : undefined);

type Step = fc.AsyncCommand<Model, Real>;

const step = (name: string, run: (model: Model, real: Real) => Promise<void>, check: (model: Model) => boolean = () => true): Step => ({
  check,
  run,
  toString: () => name,
});

const createColumn = fc.constant(null).map(() =>
  step("createColumn", async (model, { page }) => {
    const uuid = uuidOf(0xc01, (model.next += 1));
    model.columns.push(uuid);
    await enqueue(page, () => page.createPipelineViaQueue({ uuid, name: `coluna ${model.next}`, environmentId: ENVIRONMENT, color: "#000000" }));
  }),
);

const createCard = fc.nat().map((at) =>
  step(`createCard(column ${at})`, async (model, { page }) => {
    const uuid = uuidOf(0xca4d, (model.next += 1));
    model.cards.push(uuid);
    const pipelineId = pick([FIXTURE_COLUMN, ...model.columns], at);
    await enqueue(page, () => page.createCardViaQueue({ uuid, title: `card ${model.next}`, pipelineId, environmentId: ENVIRONMENT }));
  }),
);

const onCard = (name: string, act: (page: Page, cardId: string, n: number) => Promise<unknown>) =>
  fc.nat().map((at) =>
    step(
      `${name}(card ${at})`,
      async (model, { page }) => {
        const cardId = pick(model.cards, at) as string;
        const n = (model.next += 1);
        await enqueue(page, () => act(page, cardId, n));
      },
      (model) => model.cards.length > 0,
    ),
  );

const onColumn = (name: string, act: (page: Page, columnId: string, n: number) => Promise<unknown>) =>
  fc.nat().map((at) =>
    step(
      `${name}(column ${at})`,
      async (model, { page }) => {
        const columnId = pick(model.columns, at) as string;
        const n = (model.next += 1);
        await enqueue(page, () => act(page, columnId, n));
      },
      (model) => model.columns.length > 0,
    ),
  );

const FAULT_PATHS: readonly (readonly [string, string])[] = [
  ["POST", "/api/card"],
  ["PATCH", "/api/card/:id"],
  ["PUT", "/api/card/finish"],
  ["DELETE", "/api/card/:id"],
  ["POST", "/api/cards/:id/comments"],
  ["POST", "/api/pipeline"],
  ["PUT", "/api/pipeline/:id"],
  ["DELETE", "/api/pipeline/:id"],
];

const fault = fc
  .record({ path: fc.constantFrom(...FAULT_PATHS), kind: fc.constantFrom("500", "before", "after", "after"), times: fc.integer({ min: 1, max: 3 }) })
  .map(({ path: [method, path], kind, times }) =>
    step(`fault(${kind} ×${times} ${method} ${path})`, async (model) => {
      if (kind === "500") model.serverErrors = true;
      const what = kind === "500" ? { status: 500 } : { cut: kind };
      await control("POST", "/faults", { method, path, times, ...what });
    }),
  );

const offline = fc.constant(
  step("offline", async () => {
    network.online = false;
    cutOpenConnections();
  }),
);

const online = fc.constant(
  step("online", async (_model, { page }) => {
    network.online = true;
    void page.runQueue();
  }),
);

const runQueueNow = fc.constant(step("runQueue", async (_model, { page }) => page.runQueue()));

/** A reload: the page's connections are cut and its code stops; a new page starts over the same database. */
const reload = fc.constant(
  step("reload", async (_model, real) => {
    const wasOnline = network.online;
    network.online = false;
    cutOpenConnections();
    await real.page.runQueue();
    vi.resetModules();
    network.online = wasOnline;
    real.page = await loadPage();
    real.failedAt = mergeFailures(real.failedAt, real.page.failedAt);
    void real.page.runQueue();
  }),
);

function mergeFailures(earlier: Map<string, number>, current: Map<string, number>): Map<string, number> {
  // the new page's map fills as it runs; the earlier failures are copied into it
  for (const [id, at] of earlier) current.set(id, at);
  return current;
}

const commands = [
  createColumn,
  createCard,
  createCard,
  onCard("title", (page, cardId, n) => page.updateCardViaQueue({ op: "update", cardId, title: `titulo ${n}` })),
  onCard("title", (page, cardId, n) => page.updateCardViaQueue({ op: "update", cardId, title: `titulo ${n}` })),
  onCard("status", (page, cardId, n) =>
    page.updateCardViaQueue({ op: "status", cardId, dateConclusion: n % 2 ? `2026-01-01T00:00:${String(n % 60).padStart(2, "0")}Z` : null }),
  ),
  onCard("delete", (page, cardId) => page.enqueueCardDelete({ cardId, destroy: false })),
  onCard("comment", (page, cardId, n) => page.cardFieldViaQueue({ op: "comment-create", cardId, uuid: uuidOf(0xc0, n), message: `comentario ${n}`, userName: "Ana" })),
  onColumn("rename", (page, columnId, n) => page.updatePipelineViaQueue({ op: "update", pipelineId: columnId, name: `renomeada ${n}` })),
  onColumn("deleteColumn", (page, columnId) => page.deletePipelineViaQueue(columnId)),
  fault,
  fault,
  offline,
  online,
  reload,
  runQueueNow,
];

// ---- the end state

interface ServerCard {
  id: number;
  uuid: string;
  title: string;
  finished_at: string | null;
  card_pivots: { id: number; pipeline_id: number }[];
  comments: { uuid: string | null }[];
  history: { field: string; value: unknown }[];
}

interface Records {
  cards: ServerCard[];
  columns: { id: number; uuid: string; name: string; environment_id: number }[];
  trash: { cards: ServerCard[]; columns: { uuid: string }[] };
}

async function settleEverything(real: Real): Promise<PendingAction[]> {
  await control("DELETE", "/faults");
  network.online = true;
  for (let round = 0; round < 20; round += 1) {
    await real.page.runQueue();
    if ((await real.page.listOpenActions()).length === 0) break;
  }
  expect(await real.page.listOpenActions()).toEqual([]);
  expect(await real.page.runSync()).toMatchObject({ tipo: "sincronizado" });
  return real.page.listAllActions();
}

const opOf = (action: PendingAction) => `${action.entity}:${String(action.payload.op)}`;

function expectUniqueUuids(records: Records): void {
  const cardUuids = [...records.cards, ...records.trash.cards].map((card) => card.uuid);
  expect(new Set(cardUuids).size).toBe(cardUuids.length);
  const columnUuids = [...records.columns, ...records.trash.columns].map((column) => column.uuid);
  expect(new Set(columnUuids).size).toBe(columnUuids.length);
  const commentUuids = [...records.cards, ...records.trash.cards].flatMap((card) => card.comments.map((comment) => comment.uuid)).filter(Boolean);
  expect(new Set(commentUuids).size).toBe(commentUuids.length);
}

/** The value an entity shows: the last done action's, or one of an action after it (sent, then failed or lost). */
function expectLatestValue(chain: PendingAction[], field: string, shown: unknown, initial: unknown): void {
  const setting = chain.filter((action) => action.payload[field] !== undefined);
  const lastDone = setting.findLastIndex((action) => action.status === "done");
  const allowed = lastDone === -1 ? [initial, ...setting.map((action) => action.payload[field])] : setting.slice(lastDone).map((action) => action.payload[field]);
  expect(allowed).toContain(shown ?? null);
}

function expectServerAgrees(actions: PendingAction[], records: Records): void {
  const liveCards = new Map(records.cards.map((card) => [card.uuid, card]));
  const allCards = new Map([...records.trash.cards, ...records.cards].map((card) => [card.uuid, card]));
  const comments = new Set([...allCards.values()].flatMap((card) => card.comments.map((comment) => comment.uuid)));
  const byChain = new Map<string, PendingAction[]>();
  for (const action of actions) byChain.set(action.chainKey, [...(byChain.get(action.chainKey) ?? []), action]);
  for (const chain of byChain.values()) {
    const [first] = chain;
    if (!first) continue;
    const uuid = first.entityId;
    if (first.entity === "cards") {
      const card = allCards.get(uuid);
      const create = chain.find((action) => action.payload.op === "create");
      if (create?.status === "done") expect(card, `card ${uuid}`).toBeDefined();
      const deleted = chain.some((action) => action.payload.op === "delete" && action.status === "done");
      if (deleted) expect(liveCards.has(uuid)).toBe(false);
      for (const action of chain) if (action.payload.op === "comment-create" && action.status === "done") expect(comments).toContain(action.payload.uuid);
      if (!card) continue;
      const updates = chain.filter((action) => action.payload.op === "update");
      expectLatestValue(updates, "title", card.title, create?.payload.title);
      const statuses = chain.filter((action) => action.payload.op === "status").map((action) => ({ ...action, payload: { ...action.payload, dateConclusion: action.payload.dateConclusion ?? null } }));
      expectLatestValue(statuses, "dateConclusion", card.finished_at, null);
      // the server applied the titles in the order they were asked for
      const asked = updates.map((action) => action.payload.title);
      const applied = card.history.filter((entry) => entry.field === "title").map((entry) => asked.indexOf(entry.value));
      expect(applied.every((index, at) => index >= 0 && index >= (applied[at - 1] ?? 0))).toBe(true);
    } else {
      const column = records.columns.find((held) => held.uuid === uuid);
      const create = chain.find((action) => action.payload.op === "create");
      const deleted = chain.some((action) => action.payload.op === "delete" && action.status === "done");
      if (create?.status === "done" && !deleted) expect(column, `column ${uuid}`).toBeDefined();
      if (deleted) expect(column).toBeUndefined();
      if (column) expectLatestValue(chain.filter((action) => action.payload.op !== "delete"), "name", column.name, create?.payload.name);
    }
  }
}

/**
 * Without server errors nothing is lost for good: every action of an entity whose create
 * went through, and which nobody deleted, is done.
 */
function expectEverythingThrough(actions: PendingAction[], model: Model): void {
  if (model.serverErrors) return;
  const chains = new Map<string, PendingAction[]>();
  for (const action of actions) chains.set(action.chainKey, [...(chains.get(action.chainKey) ?? []), action]);
  for (const chain of chains.values()) {
    const created = chain.some((action) => action.payload.op === "create" && action.status === "done");
    const deleted = chain.some((action) => action.payload.op === "delete");
    if (!created || deleted) continue;
    for (const action of chain) expect(`${opOf(action)} ${action.status} ${action.error ?? ""}`.trim()).toBe(`${opOf(action)} done`);
  }
}

/** Every action stored before its chain's head was reported failed is canceled with the chain. */
function expectFailuresCanceledTheirChains(actions: PendingAction[], failedAt: Map<string, number>): void {
  for (const failed of actions.filter((action) => action.status === "failed")) {
    const at = failedAt.get(failed.id) ?? Infinity;
    const later = actions.filter((action) => action.chainKey === failed.chainKey && action.seq > failed.seq && (storedAt.get(action.id) ?? Infinity) < at);
    for (const action of later) expect(action.status, `${opOf(action)} after a failed ${opOf(failed)}`).toBe("canceled");
  }
}

async function expectLocalTablesMatch(page: Page, records: Records, model: Model): Promise<void> {
  const cards = records.cards.filter((card) => model.cards.includes(card.uuid));
  const localCards = await page.offlineDb.cards.toArray();
  expect(localCards.filter((row) => row.dirty === 1 || row.deleted === 1)).toEqual([]);
  const shown = (rows: { uuid?: unknown; serverId?: unknown; title?: unknown; finished_at?: unknown }[]) =>
    rows.map(({ uuid, serverId, title, finished_at }) => ({ uuid, serverId, title, finished_at: finished_at ?? null })).sort((a, b) => String(a.uuid).localeCompare(String(b.uuid)));
  expect(shown(localCards)).toEqual(shown(cards.map((card) => ({ ...card, serverId: card.id }))));

  const columns = records.columns.filter((column) => model.columns.includes(column.uuid));
  const localColumns = await page.offlineDb.pipelines.toArray();
  expect(localColumns.filter((row) => row.dirty === 1 || row.deleted === 1)).toEqual([]);
  const columnsShown = (rows: { uuid?: unknown; serverId?: unknown; name?: unknown; environment_id?: unknown }[]) =>
    rows.map(({ uuid, serverId, name, environment_id }) => ({ uuid, serverId, name, environment_id })).sort((a, b) => String(a.uuid).localeCompare(String(b.uuid)));
  expect(columnsShown(localColumns)).toEqual(columnsShown(columns.map((column) => ({ ...column, serverId: column.id }))));

  const pivots = cards.flatMap((card) => card.card_pivots.map((pivot) => ({ serverId: pivot.id, card_id: card.id, pipeline_id: pivot.pipeline_id })));
  const localPivots = await page.offlineDb.cardPivots.toArray();
  expect(localPivots.filter((row) => row.dirty === 1 || row.deleted === 1)).toEqual([]);
  const pivotsShown = (rows: { serverId?: unknown; card_id?: unknown; pipeline_id?: unknown }[]) =>
    rows.map(({ serverId, card_id, pipeline_id }) => ({ serverId, card_id, pipeline_id })).sort((a, b) => Number(a.serverId) - Number(b.serverId));
  expect(pivotsShown(localPivots)).toEqual(pivotsShown(pivots));
}

async function freshRun(): Promise<Real> {
  network.online = true;
  storedAt.clear();
  vi.resetModules();
  await control("POST", "/reset");
  await control("DELETE", "/requests");
  await control("POST", "/fixtures", JSON.parse(readFileSync(CARDS_FIXTURE, "utf8")));
  const { clearOfflineStore } = await import("../../offline/clearOfflineStore");
  await clearOfflineStore();
  const page = await loadPage();
  // the first synchronisation only sets the cursor: the fixtures' cards stay on the server
  await page.runSync();
  return { page, failedAt: page.failedAt };
}

it("keeps the server and the local tables consistent under random faults", { timeout: 240_000 }, async () => {
  signIn({ token: "fixture-token-ana" });
  forwardApiToStandIn();
  vi.spyOn(navigator, "onLine", "get").mockImplementation(() => network.online);
  await fc.assert(
    fc.asyncProperty(fc.commands(commands, { maxCommands: 30 }), async (steps) => {
      const model: Model = { cards: [], columns: [], next: 0, serverErrors: false };
      const real = await freshRun();
      await fc.asyncModelRun(() => ({ model, real }), steps);
      const actions = await settleEverything(real);
      const records = (await control("GET", "/cards/records")) as Records;
      expectUniqueUuids(records);
      expectServerAgrees(actions, records);
      expectFailuresCanceledTheirChains(actions, real.failedAt);
      expectEverythingThrough(actions, model);
      await expectLocalTablesMatch(real.page, records, model);
    }),
    { numRuns: RUNS, seed: SEED, endOnFailure: true },
  );
});
