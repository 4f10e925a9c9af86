// The kanban board in Chromium against a generated board of 20 columns × 500 cards: the
// first screen drawn (the end of its frame's drawing; every column there, those in the
// board's visible width showing card faces) with nothing of the board cached, by loading its
// address (in a fresh browser profile, and in one that has run the application before, so
// that its script is compiled already) and by a move in the app (timed from the click, in
// the page's clock); every page of every column loaded, then the board shown again in the
// app (another environment and back) and by loading its address; and the frame times while a
// fresh page's first column is scrolled to its 500th card. Figures of fresh pages are the
// median of five. Pages of a step are closed before the next one. Written with \`it\` (vitest's bench
// mode ran each step twice and hung); to run it, from web/ after the e2e build, copy it to a
// *.test.ts name under tests/e2e and run
//   npx vitest run --config vitest.e2e.config.ts <that name> --retry 0
// (OXEL_BENCH_BOARD_COLUMNS and OXEL_BENCH_BOARD_CARDS make the board smaller.)
import { loadavg } from "node:os";
import type { BrowserContext, Locator, Page } from "playwright-core";
import { afterAll, beforeAll, it as bench, describe } from "vitest";
import { ACME, VENDAS } from "./support/fixtures";
import { ANA, signIn, writeStorages } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const SUPORTE = "5e0c2a8e-1b2d-4c3e-9f4a-000000001050";
const BOARD = `/c/${ACME}/e/${VENDAS}/k`;
const COLUMNS = Number(process.env.OXEL_BENCH_BOARD_COLUMNS ?? 20);
const CARDS = Number(process.env.OXEL_BENCH_BOARD_CARDS ?? 500);

type Debug = Window & { oxelDb?: { sync(): Promise<unknown>; stats(): Promise<{ cards: number }> } };

const suite = useStandInAndBrowser();
const contexts: BrowserContext[] = [];
const figures: Record<string, unknown> = {};

beforeAll(async () => {
  await resetStandIn(suite.standIn, [{ environments: [{ id: 1050, uuid: SUPORTE, name: "Suporte", enterprise_id: 3, card_painel_size: "sidebar", members: [1] }] }]);
  const answer = await fetch(`${suite.standIn.apiUrl}/__standin/board/generate`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ environment_id: 9, columns: COLUMNS, cards: CARDS }),
  });
  if (!answer.ok) throw new Error(`generate: ${answer.status}`);
});

async function closePages(): Promise<void> {
  for (const context of contexts.splice(0)) await context.close();
}

afterAll(async () => {
  await closePages();
  console.log(JSON.stringify({ ...figures, load_average: loadavg().map((value) => Number(value.toFixed(1))) }));
});

async function signedInPage(): Promise<Page> {
  const context = await suite.browser.newContext({ viewport: { width: 1440, height: 900 } });
  contexts.push(context);
  const page = await context.newPage();
  await signIn(page, ANA, suite.standIn.pageUrl);
  await writeStorages(page, suite.standIn.pageUrl, { local: { "oxel:debug": "1" } });
  return page;
}

type Clocks = Window & { oxelShownAt?: number; oxelClickedAt?: number };

/**
 * Watches, in the page, for the frame that first shows every column, each one in the board's
 * visible width with a card face, and no splash over the page. The condition is read at each
 * animation frame; the time kept is the end of that frame's drawing as its long-animation-
 * frame entry tells, or, for a frame too short to have one, when a message posted from it
 * runs (after the drawing, and after any task queued before it).
 */
function watchFirstScreen(page: Page): Promise<void> {
  return page.evaluate((columns) => {
    const clocks = window as Clocks;
    delete clocks.oxelShownAt;
    const frames: PerformanceEntry[] = [];
    const observer = new PerformanceObserver((list) => frames.push(...list.getEntries()));
    observer.observe({ type: "long-animation-frame" });
    const shows = () => {
      const row = document.querySelector("[data-slot=kanban-board]");
      const shown = Array.from(document.querySelectorAll("[data-slot=kanban-column]"));
      if (!row || shown.length < columns || document.querySelector(".oxel-splash")) return false;
      const visible = row.getBoundingClientRect();
      const inView = shown.filter((column) => {
        const box = column.getBoundingClientRect();
        return box.right > visible.left && box.left < visible.right;
      });
      return inView.length > 0 && inView.every((column) => column.querySelector("[data-slot=card-face]"));
    };
    const settle = (seenAt: number, messageAt: number) => {
      // Entries come a little after their frame.
      setTimeout(() => {
        observer.disconnect();
        const frame = frames.find((entry) => entry.startTime <= seenAt && seenAt <= entry.startTime + entry.duration);
        clocks.oxelShownAt = frame ? frame.startTime + frame.duration : messageAt;
      }, 500);
    };
    const frame = () => {
      if (!shows()) return void requestAnimationFrame(frame);
      const seenAt = performance.now();
      const drawn = new MessageChannel();
      drawn.port1.onmessage = () => settle(seenAt, performance.now());
      drawn.port2.postMessage(null);
    };
    requestAnimationFrame(frame);
  }, COLUMNS);
}

/** The page's clock (ms from its navigation) at the first screen watched for. */
async function shownAt(page: Page): Promise<number> {
  const seen = await page.waitForFunction(() => (window as Clocks).oxelShownAt ?? false, undefined, { polling: 50, timeout: 120_000 });
  return (await seen.jsonValue()) as number;
}

/** Loads the address and answers the first screen's time from the navigation. */
async function loadToFirstScreen(page: Page, address: string): Promise<number> {
  await page.goto(address, { waitUntil: "commit" });
  await watchFirstScreen(page);
  return shownAt(page);
}

/** Clicks the element and answers the ms from the click (the event's own time) to the first screen. */
async function clickToFirstScreen(page: Page, target: Locator): Promise<number> {
  await watchFirstScreen(page);
  await page.evaluate(() => document.addEventListener("click", (event) => ((window as Clocks).oxelClickedAt = event.timeStamp), { capture: true, once: true }));
  await target.click();
  const shown = await shownAt(page);
  return shown - (await page.evaluate(() => (window as Clocks).oxelClickedAt ?? Number.NaN));
}

/** Loads the other environment's board, waits for the tree and then `settle` ms; answers the board's tree item. */
async function openOtherBoard(page: Page, settle: number): Promise<Locator> {
  await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/e/${SUPORTE}/k`, { waitUntil: "commit" });
  const item = page.getByRole("list", { name: "Ambientes" }).locator('[data-item="ambiente_9"]');
  await item.waitFor({ timeout: 60_000 });
  await page.waitForTimeout(settle);
  return item;
}

/** `measure` on five fresh signed-in pages, each closed after; the ms it answered. */
async function onFreshPages(measure: (page: Page) => Promise<number>): Promise<number[]> {
  await closePages();
  const times: number[] = [];
  for (let run = 0; run < 5; run++) {
    times.push(ms(await measure(await signedInPage())));
    await closePages();
  }
  return times;
}

let cachedPage: Page | undefined;

const percentile = (sorted: number[], share: number) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
const ms = (value: number) => Number(value.toFixed(1));
const median = (values: number[]) => percentile([...values].sort((a, b) => a - b), 0.5);

describe("kanban board", () => {
  bench(
    "first screen from navigation, nothing cached",
    async () => {
      const page = await signedInPage();
      figures.first_screen_ms = ms(await loadToFirstScreen(page, `${suite.standIn.pageUrl}${BOARD}`));
      figures.columns_drawing_cards = await page.locator("[data-slot=column-cards]").count();
      cachedPage = page;
    },
    300_000,
  );

  bench(
    "shown again with all 10,000 cards cached",
    async () => {
      const page = cachedPage as Page;
      // Columns draw their cards only near the visible width: the board is scrolled to the first
      // column not yet at its last card, and every column drawing its cards is scrolled down.
      const loadedAll = await page.evaluate(async (cards) => {
        const row = document.querySelector<HTMLElement>("[data-slot=kanban-board]");
        const columns = Array.from(document.querySelectorAll<HTMLElement>("[data-slot=kanban-column]"));
        const bodyOf = (column: HTMLElement) => column.querySelector<HTMLElement>("[data-slot=column-body]") as HTMLElement;
        if (!row) throw new Error("no board");
        const started = performance.now();
        const finished = new Set<number>();
        const done = (body: HTMLElement, index: number) =>
          Array.from(body.querySelectorAll("h3")).some((heading) => heading.textContent === `Cartão ${index + 1}.${cards}`) && body.scrollTop + body.clientHeight >= body.scrollHeight - 2;
        while (performance.now() - started < 600_000) {
          const next = columns.findIndex((_, index) => !finished.has(index));
          if (next === -1) {
            row.scrollLeft = 0;
            return (performance.now() - started) / 1000;
          }
          row.scrollLeft += columns[next].getBoundingClientRect().left - row.getBoundingClientRect().left;
          columns.forEach((column, index) => {
            const body = bodyOf(column);
            if (finished.has(index) || !body.querySelector("[data-slot=column-cards]")) return;
            if (done(body, index)) finished.add(index);
            else body.scrollTop = body.scrollHeight;
          });
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return -1;
      }, CARDS);
      figures.seconds_to_load_every_page = Number(loadedAll.toFixed(1));
      const stats = await page.evaluate(async () => (await (window as Debug).oxelDb?.stats())?.cards ?? 0);
      figures.cards_in_offline_store = stats;
      const tree = page.getByRole("list", { name: "Ambientes" });
      await tree.locator('[data-item="ambiente_1050"]').click();
      await page.waitForURL((url) => url.pathname.includes(SUPORTE), { timeout: 60_000 });
      await page.locator("[data-slot=kanban-column]").first().waitFor({ state: "detached", timeout: 60_000 });
      figures.shown_again_in_app_ms = ms(await clickToFirstScreen(page, tree.locator('[data-item="ambiente_9"]')));
      await page.waitForTimeout(3_000);
      figures.shown_again_by_navigation_ms = ms(await loadToFirstScreen(page, `${suite.standIn.pageUrl}${BOARD}`));
    },
    600_000,
  );

  bench(
    "first screen from loading the address, the application run before, nothing of the board cached",
    async () => {
      const times = await onFreshPages(async (page) => {
        // Chromium keeps a script's compiled code from its third run on.
        for (let visit = 0; visit < 3; visit++) await openOtherBoard(page, 1_500);
        return loadToFirstScreen(page, `${suite.standIn.pageUrl}${BOARD}`);
      });
      figures.first_screen_run_before_ms = median(times);
      figures.first_screen_run_before_runs_ms = times;
    },
    300_000,
  );

  bench(
    "first screen from a navigation in the app, nothing of the board cached",
    async () => {
      const times = await onFreshPages(async (page) => clickToFirstScreen(page, await openOtherBoard(page, 3_000)));
      figures.first_screen_in_app_ms = median(times);
      figures.first_screen_in_app_runs_ms = times;
    },
    300_000,
  );

  bench(
    "scrolling a 500-card column to its end through its pages",
    async () => {
      await closePages();
      const page = await signedInPage();
      await loadToFirstScreen(page, `${suite.standIn.pageUrl}${BOARD}`);
      // The stand-in keeps its last 1,000 requests: the ones after the newest seen now count.
      const requests = suite.standIn.state.requests;
      const lastBefore = requests[requests.length - 1];
      const run = await page.evaluate(
        ({ last }) =>
          new Promise<{ frames: number[]; seconds: number; reached: boolean }>((resolve) => {
            const body = document.querySelector<HTMLElement>("[data-slot=kanban-column] [data-slot=column-body]");
            if (!body) throw new Error("no column body");
            const frames: number[] = [];
            const started = performance.now();
            let previous = started;
            const step = (now: number) => {
              frames.push(now - previous);
              previous = now;
              const reached = Array.from(body.querySelectorAll("h3")).some((heading) => heading.textContent === last);
              const atEnd = body.scrollTop + body.clientHeight >= body.scrollHeight - 2;
              if ((reached && atEnd) || now - started > 120_000) {
                resolve({ frames: frames.slice(1), seconds: (now - started) / 1000, reached });
                return;
              }
              body.scrollTop += 120;
              requestAnimationFrame(step);
            };
            requestAnimationFrame(step);
          }),
        { last: `Cartão 1.${CARDS}` },
      );
      const sorted = [...run.frames].sort((a, b) => a - b);
      figures.scroll = {
        reached_last_card: run.reached,
        seconds: Number(run.seconds.toFixed(1)),
        frames: sorted.length,
        median_frame_ms: ms(percentile(sorted, 0.5)),
        p95_frame_ms: ms(percentile(sorted, 0.95)),
        frames_over_33ms: sorted.filter((frame) => frame > 33.4).length,
        page_requests: requests.slice(requests.indexOf(lastBefore) + 1).filter((request) => request.path.startsWith("/pipeline/cards/")).length,
      };
    },
    300_000,
  );
});
