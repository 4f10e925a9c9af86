// The kanban board in Chromium against a generated board of 20 columns × 500 cards: the
// first screen from navigation with nothing cached, the board shown again by a reload once
// all 10,000 cards are in the offline store and the query cache is stored, and the frame
// times while the first column is scrolled to its 500th card through its pages. Not part of
// the e2e run; from web/, after the e2e build:
//   npx vitest bench --run --config vitest.e2e.config.ts kanbanBoard
import { loadavg } from "node:os";
import type { BrowserContext, Page } from "playwright-core";
import { afterAll, beforeAll, bench, describe } from "vitest";
import { ANA, signIn, writeStorages } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const VENDAS = "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6";
const BOARD = `/c/${ACME}/e/${VENDAS}/k`;
const COLUMNS = 20;
const CARDS = 500;
const ONCE = { iterations: 1, warmupIterations: 0, time: 0, throws: true };

type Debug = Window & { oxelDb?: { sync(): Promise<unknown>; stats(): Promise<{ cards: number }> }; boardShown?: Promise<number> };

const suite = useStandInAndBrowser();
const contexts: BrowserContext[] = [];
const figures: Record<string, unknown> = {};

beforeAll(async () => {
  await resetStandIn(suite.standIn);
  const answer = await fetch(`${suite.standIn.apiUrl}/__standin/board/generate`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ environment_id: 9, columns: COLUMNS, cards: CARDS }),
  });
  if (!answer.ok) throw new Error(`generate: ${answer.status}`);
});

afterAll(async () => {
  for (const context of contexts) await context.close();
  console.log(JSON.stringify({ ...figures, load_average: loadavg().map((value) => Number(value.toFixed(1))) }));
});

// Resolves with the page's clock (ms from its navigation) once every column shows a card face.
function watchFirstScreen(columns: number) {
  const debug = window as Debug;
  debug.boardShown = new Promise((resolve) => {
    const check = () => {
      const shown = document.querySelectorAll("[data-slot=kanban-column]");
      if (shown.length < columns || !Array.from(shown).every((column) => column.querySelector("[data-slot=card-face]"))) return;
      observer.disconnect();
      resolve(performance.now());
    };
    const observer = new MutationObserver(check);
    observer.observe(document, { childList: true, subtree: true });
  });
}

async function signedInPage(): Promise<Page> {
  const context = await suite.browser.newContext({ viewport: { width: 1440, height: 900 } });
  contexts.push(context);
  await context.route("https://www.googletagmanager.com/**", (route) => route.fulfill({ contentType: "text/javascript", body: "" }));
  const page = await context.newPage();
  await signIn(page, ANA, suite.standIn.pageUrl);
  await writeStorages(page, suite.standIn.pageUrl, { local: { "oxel:debug": "1" } });
  await page.addInitScript(watchFirstScreen, COLUMNS);
  return page;
}

const firstScreen = (page: Page) => page.evaluate(() => (window as Debug).boardShown as Promise<number>);

let cachedPage: Page | undefined;

const percentile = (sorted: number[], share: number) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
const ms = (value: number) => Number(value.toFixed(1));

describe("kanban board", () => {
  bench(
    "first screen from navigation, nothing cached",
    async () => {
      const page = await signedInPage();
      await page.goto(`${suite.standIn.pageUrl}${BOARD}`);
      figures.first_screen_ms = ms(await firstScreen(page));
      cachedPage = page;
    },
    ONCE,
  );

  bench(
    "shown again by a reload with all 10,000 cards cached",
    async () => {
      const page = cachedPage ?? (await signedInPage());
      if (!cachedPage) await page.goto(`${suite.standIn.pageUrl}${BOARD}`);
      const stored = await page.evaluate(async (wanted) => {
        const debug = window as Debug;
        for (let round = 0; round < 20; round += 1) {
          await debug.oxelDb?.sync();
          const { cards } = (await debug.oxelDb?.stats()) ?? { cards: 0 };
          if (cards >= wanted) return cards;
          await new Promise((resolve) => setTimeout(resolve, 500));
        }
        return (await debug.oxelDb?.stats())?.cards ?? 0;
      }, COLUMNS * CARDS);
      // The query cache is stored at most once a second.
      await page.waitForTimeout(2_000);
      await page.reload();
      figures.shown_again_ms = ms(await firstScreen(page));
      figures.cards_in_offline_store = stored;
    },
    ONCE,
  );

  bench(
    "scrolling a 500-card column to its end through its pages",
    async () => {
      const page = cachedPage ?? (await signedInPage());
      if (!cachedPage) await page.goto(`${suite.standIn.pageUrl}${BOARD}`);
      await firstScreen(page);
      const pagesBefore = suite.standIn.state.requests.length;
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
        page_requests: suite.standIn.state.requests.slice(pagesBefore).filter((request) => request.path.startsWith("/pipeline/cards/")).length,
      };
    },
    ONCE,
  );
});
