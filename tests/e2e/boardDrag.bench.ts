// Frame times while a card is dragged down a column of 1,000 cards (the list virtualised):
// down the shown cards and back, then held at the column's bottom edge until auto-scroll has
// reached its end and at its top edge until it is back at the start, in Chromium; and how
// often the drop line and the target highlight change against how often their key does. Not
// part of the e2e run; from web/, after the e2e build (auto-scroll alone takes minutes each way):
//   npx vitest bench --run --config vitest.e2e.config.ts boardDrag
// (OXEL_BENCH_COLUMN_CARDS changes the column's size).
import { cpus, loadavg } from "node:os";
import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, bench, describe } from "vitest";
import { ANA, signIn } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const VENDAS = "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6";
const CARDS = Number(process.env.OXEL_BENCH_COLUMN_CARDS ?? 1000);
// At 25 % of the column's height from an edge auto-scroll runs at up to 12 px per 16 ms.
const EDGE_HOLD_MS = 15 * 60_000;

/** Writes: the drop line drawn on a gap, a column's highlight changed. Key changes: the drawn line's key or a column's highlight differing from the frame before. */
type Counts = { lineWrites: number; lineKeyChanges: number; targetWrites: number; targetKeyChanges: number };
type Recorder = Counts & { frames: number[]; stop: () => void };
type RecorderWindow = Window & { dragBench?: Recorder };

const suite = useStandInAndBrowser();
let page: Page;

beforeAll(async () => {
  await resetStandIn(suite.standIn);
  await fetch(`${suite.standIn.apiUrl}/__standin/board/generate`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ environment_id: 9, columns: 2, cards: CARDS }),
  });
  const context = await suite.browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.route("https://www.googletagmanager.com/**", (route) => route.fulfill({ contentType: "text/javascript", body: "" }));
  page = await context.newPage();
  await signIn(page, ANA, suite.standIn.pageUrl);
  await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/e/${VENDAS}/k`);
  const body = page.getByRole("region", { name: "Coluna 1" }).locator("[data-slot=column-body]");
  await body.waitFor({ timeout: 60_000 });
  // Page the whole column in: keep it scrolled to its end until its last card is drawn.
  await body.evaluate(
    (element, title) =>
      new Promise<void>((resolve, reject) => {
        const deadline = performance.now() + 540_000;
        const step = () => {
          if (Array.from(element.querySelectorAll("h3")).some((heading) => heading.textContent === title)) return resolve();
          if (performance.now() > deadline) return reject(new Error("the column never showed its last card"));
          element.scrollTo({ top: element.scrollHeight });
          setTimeout(step, 30);
        };
        step();
      }),
    `Cartão 1.${CARDS}`,
  );
  await body.evaluate((element) => element.scrollTo({ top: 0 }));
  await page.getByRole("heading", { name: "Cartão 1.1", exact: true }).waitFor();
}, 600_000);

afterAll(async () => {
  await page?.context().close();
});

/** Records every frame's length and, against the frames' drop line and highlights, every write to them. */
function startRecorder(): Promise<void> {
  return page.evaluate(() => {
    const recorder: Recorder = { frames: [], lineWrites: 0, lineKeyChanges: 0, targetWrites: 0, targetKeyChanges: 0, stop: () => undefined };
    const lineKey = () => {
      const lined = document.querySelector<HTMLElement>("[data-drop-line]");
      return lined ? `${lined.closest<HTMLElement>("[data-column-key]")?.dataset.columnKey ?? ""}|${lined.dataset.gap ?? ""}` : "";
    };
    const highlights = () => new Map(Array.from(document.querySelectorAll<HTMLElement>("[data-slot=kanban-column]"), (column) => [column.dataset.columnKey, column.dataset.dropTarget ?? ""]));
    let shownLine = lineKey();
    let shownHighlights = highlights();
    let previous = performance.now();
    let running = true;
    const frame = (now: number) => {
      recorder.frames.push(now - previous);
      previous = now;
      const line = lineKey();
      if (line !== shownLine && line !== "") recorder.lineKeyChanges += 1;
      shownLine = line;
      const next = highlights();
      for (const [column, value] of next) if ((shownHighlights.get(column) ?? "") !== value) recorder.targetKeyChanges += 1;
      shownHighlights = next;
      if (running) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    const observer = new MutationObserver((mutations) => {
      for (const mutation of mutations) {
        if (mutation.attributeName === "data-drop-line" && mutation.oldValue === null) recorder.lineWrites += 1;
        if (mutation.attributeName === "data-drop-target") recorder.targetWrites += 1;
      }
    });
    observer.observe(document.body, { subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ["data-drop-line", "data-drop-target"] });
    recorder.stop = () => {
      running = false;
      observer.disconnect();
    };
    (window as RecorderWindow).dragBench = recorder;
  });
}

/** Waits until the held pointer's auto-scroll has taken the column to its end or back to its start; answers the time it took. */
function autoScrollTo(body: Locator, end: "bottom" | "top"): Promise<number> {
  return body.evaluate(
    (element, { end, timeout }) =>
      new Promise<number>((resolve, reject) => {
        const start = performance.now();
        const check = () => {
          const reached = end === "top" ? element.scrollTop <= 0 : element.scrollTop + element.clientHeight >= element.scrollHeight - 1;
          if (reached) return resolve(performance.now() - start);
          if (performance.now() - start > timeout) return reject(new Error(`auto-scroll stalled at ${element.scrollTop} of ${element.scrollHeight - element.clientHeight} px`));
          setTimeout(check, 250);
        };
        check();
      }),
    { end, timeout: EDGE_HOLD_MS },
  );
}

const percentile = (sorted: number[], share: number) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];

const seconds = (ms: number) => Number((ms / 1000).toFixed(1));

describe("dragging down a long column", () => {
  bench(
    `a card dragged down a column of ${CARDS} cards and auto-scrolled to its end and back`,
    async () => {
      const body = page.getByRole("region", { name: "Coluna 1" }).locator("[data-slot=column-body]");
      const box = await body.boundingBox();
      const first = await page.getByRole("heading", { name: "Cartão 1.1", exact: true }).boundingBox();
      if (!box || !first) throw new Error("the column is not on screen");
      const loadBefore = loadavg()[0];
      const x = first.x + first.width / 2;
      await page.mouse.move(x, first.y + first.height / 2);
      await page.mouse.down();
      for (let step = 1; step <= 5; step += 1) await page.mouse.move(x, first.y + first.height / 2 + step * 2);
      await startRecorder();
      // Down the shown cards and back, a pointer step per frame; then held at each edge.
      for (const y of [box.y + box.height - 12, box.y + 12]) await page.mouse.move(x, y, { steps: 90 });
      await page.mouse.move(x, box.y + box.height - 8, { steps: 10 });
      const down = await autoScrollTo(body, "bottom");
      const scrolled = await body.evaluate((element) => ({ top: element.scrollTop, height: element.scrollHeight }));
      await page.mouse.move(x, box.y + 8, { steps: 10 });
      const back = await autoScrollTo(body, "top");
      const recorded = await page.evaluate(() => {
        const recorder = (window as RecorderWindow).dragBench as Recorder;
        recorder.stop();
        const { lineWrites, lineKeyChanges, targetWrites, targetKeyChanges } = recorder;
        const counts: Counts = { lineWrites, lineKeyChanges, targetWrites, targetKeyChanges };
        return { frames: recorder.frames.slice(1), counts };
      });
      await page.keyboard.press("Escape");
      await page.mouse.up();
      const sorted = [...recorded.frames].sort((a, b) => a - b);
      console.log(
        JSON.stringify({
          cards: CARDS,
          frames: sorted.length,
          median_frame_ms: Number(percentile(sorted, 0.5).toFixed(1)),
          p95_frame_ms: Number(percentile(sorted, 0.95).toFixed(1)),
          drop_line_changes: recorded.counts.lineWrites,
          drop_line_key_changes: recorded.counts.lineKeyChanges,
          highlight_changes: recorded.counts.targetWrites,
          highlight_key_changes: recorded.counts.targetKeyChanges,
          auto_scrolled_down_px: scrolled.top,
          column_scroll_height_px: scrolled.height,
          seconds_to_end: seconds(down),
          seconds_back: seconds(back),
          load_1min: [Number(loadBefore.toFixed(1)), Number(loadavg()[0].toFixed(1))],
          cores: cpus().length,
        }),
      );
    },
    { iterations: 1, warmupIterations: 0, warmupTime: 0, time: 0, throws: true },
  );
});
