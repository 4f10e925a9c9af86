// Frame times while a card is dragged down a column of 1,000 cards (the list virtualised)
// and back, then held at its bottom edge for auto-scroll, in Chromium, and how often the
// drop line and the target highlight change against how often their key does. Not part of the e2e
// run; from web/, after the e2e build, with OXEL_E2E_API_BASE_URL and OXEL_E2E_BUILD_DIR set as
// the e2e build has them: npx vitest bench --run --config vitest.e2e.config.ts boardDrag
import type { Page } from "playwright-core";
import { afterAll, beforeAll, bench, describe } from "vitest";
import { ANA, signIn } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const VENDAS = "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6";
const CARDS = Number(process.env.OXEL_BENCH_COLUMN_CARDS ?? 1000);

type Recorder = { frames: number[]; lineSets: string[]; targetSets: string[]; stop: () => void };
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

/** Records every frame's length and every drop-line and highlight change, by the key each shows. */
function startRecorder(): Promise<void> {
  return page.evaluate(() => {
    const recorder: Recorder = { frames: [], lineSets: [], targetSets: [], stop: () => undefined };
    let previous = performance.now();
    let running = true;
    const frame = (now: number) => {
      recorder.frames.push(now - previous);
      previous = now;
      if (running) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    const observer = new MutationObserver((mutations) => {
      for (const mutation of mutations) {
        const element = mutation.target as HTMLElement;
        if (mutation.attributeName === "data-drop-line" && element.dataset.dropLine) recorder.lineSets.push(element.dataset.gap ?? "");
        if (mutation.attributeName === "data-drop-target") recorder.targetSets.push(`${element.dataset.columnKey ?? ""}|${element.dataset.dropTarget ?? ""}`);
      }
    });
    observer.observe(document.body, { subtree: true, attributes: true, attributeFilter: ["data-drop-line", "data-drop-target"] });
    recorder.stop = () => {
      running = false;
      observer.disconnect();
    };
    (window as RecorderWindow).dragBench = recorder;
  });
}

const scrollTopOf = () => page.getByRole("region", { name: "Coluna 1" }).locator("[data-slot=column-body]").evaluate((element) => element.scrollTop);

const percentile = (sorted: number[], share: number) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
const changesOfKey = (keys: string[]) => keys.filter((key, index) => index === 0 || key !== keys[index - 1]).length;

describe("dragging down a long column", () => {
  bench(
    `a card dragged down a column of ${CARDS} cards and back`,
    async () => {
      const body = page.getByRole("region", { name: "Coluna 1" }).locator("[data-slot=column-body]");
      const box = await body.boundingBox();
      const first = await page.getByRole("heading", { name: "Cartão 1.1", exact: true }).boundingBox();
      if (!box || !first) throw new Error("the column is not on screen");
      const x = first.x + first.width / 2;
      await page.mouse.move(x, first.y + first.height / 2);
      await page.mouse.down();
      for (let step = 1; step <= 5; step += 1) await page.mouse.move(x, first.y + first.height / 2 + step * 2);
      await startRecorder();
      // Down the shown cards and back, a pointer step per frame, then held at the bottom edge for auto-scroll.
      for (const y of [box.y + box.height - 12, box.y + 12]) await page.mouse.move(x, y, { steps: 90 });
      await page.mouse.move(x, box.y + box.height - 8, { steps: 10 });
      await page.waitForTimeout(3000);
      const scrolled = await scrollTopOf();
      const recorded = await page.evaluate(() => {
        const recorder = (window as RecorderWindow).dragBench as Recorder;
        recorder.stop();
        return { frames: recorder.frames.slice(1), lineSets: recorder.lineSets, targetSets: recorder.targetSets };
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
          highlight_changes: recorded.targetSets.length,
          highlight_key_changes: changesOfKey(recorded.targetSets),
          auto_scrolled_px: scrolled,
        }),
      );
    },
    { iterations: 1, warmupIterations: 0, time: 0, throws: true },
  );
});
