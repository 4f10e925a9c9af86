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
import { ACME, VENDAS } from "./support/fixtures";
import { ANA, signIn } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const CARDS = Number(process.env.OXEL_BENCH_COLUMN_CARDS ?? 1000);
// At 25 % of the column's height from an edge auto-scroll runs at up to 12 px per 16 ms.
const EDGE_HOLD_MS = 15 * 60_000;

/** Each drawing of the drop line, by its key ("<column key>|<gap>"); each write of a column's highlight, and whether it changed it. */
type Recorder = { frames: number[]; lineSets: string[]; targetWrites: number; targetChanges: number; stop: () => void };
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

/** Records every frame's length and every write to the drop line and the highlights, with the value each left. */
function startRecorder(): Promise<void> {
  return page.evaluate(() => {
    const recorder: Recorder = { frames: [], lineSets: [], targetWrites: 0, targetChanges: 0, stop: () => undefined };
    let previous = performance.now();
    let running = true;
    const frame = (now: number) => {
      recorder.frames.push(now - previous);
      previous = now;
      if (running) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    const observer = new MutationObserver((mutations) => {
      // A write's new value is the old value of the next write to the same attribute, else the value now.
      const later = new Map<Node, Map<string, string | null>>();
      const written = mutations.map(() => null as string | null);
      for (let at = mutations.length - 1; at >= 0; at -= 1) {
        const { target, attributeName, oldValue } = mutations[at];
        const name = attributeName ?? "";
        const values = later.get(target) ?? new Map<string, string | null>();
        written[at] = values.has(name) ? (values.get(name) ?? null) : (target as Element).getAttribute(name);
        values.set(name, oldValue);
        later.set(target, values);
      }
      mutations.forEach(({ target, attributeName, oldValue }, at) => {
        const element = target as HTMLElement;
        if (attributeName === "data-drop-line" && oldValue === null && written[at] !== null) {
          recorder.lineSets.push(`${element.closest<HTMLElement>("[data-column-key]")?.dataset.columnKey ?? ""}|${element.dataset.gap ?? ""}`);
        }
        if (attributeName === "data-drop-target") {
          recorder.targetWrites += 1;
          if (written[at] !== oldValue) recorder.targetChanges += 1;
        }
      });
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
const changesOfKey = (keys: string[]) => keys.filter((key, index) => index === 0 || key !== keys[index - 1]).length;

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
        return { frames: recorder.frames.slice(1), lineSets: recorder.lineSets, targetWrites: recorder.targetWrites, targetChanges: recorder.targetChanges };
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
          drop_line_changes: recorded.lineSets.length,
          drop_line_key_changes: changesOfKey(recorded.lineSets),
          highlight_changes: recorded.targetWrites,
          highlight_key_changes: recorded.targetChanges,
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
