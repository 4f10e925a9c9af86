// The rate of a 512 MiB card attachment sent in parts through the upload queue to the
// stand-in's object storage, in Chromium. Not part of the e2e run; from web/, after the e2e
// build: npx vitest bench --run --config vitest.e2e.config.ts uploadRate
import type { Page } from "playwright-core";
import { afterAll, beforeAll, bench, describe } from "vitest";
import { resetStandIn } from "./support/standIn";
import { ANA, signIn, writeStorages } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const CARD = "6a7b8c9d-0e1f-4a2b-8c3d-4e5f6a7b8c9d";
const CARD_FIXTURE = { cards: [{ id: 9101, uuid: CARD, title: "Vídeos da campanha", card_pivots: [{ id: 9201, environment_id: 9, pipeline_id: 91 }] }] };
const FILE_MIB = Number(process.env.OXEL_BENCH_UPLOAD_MIB ?? 512);

type UploadHandle = { enqueue(file: File, target: unknown): string; tasks(): { id: string; status: string; error?: string }[] };
type DebugWindow = Window & { oxelDb?: { uploads?: UploadHandle } };

const suite = useStandInAndBrowser();
let page: Page;

beforeAll(async () => {
  await resetStandIn(suite.standIn, [CARD_FIXTURE]);
  page = await (await suite.browser.newContext()).newPage();
  await signIn(page, ANA, suite.standIn.pageUrl);
  await writeStorages(page, suite.standIn.pageUrl, { local: { "oxel:debug": "1" } });
});

/** A fresh page for each run, so that no file of an earlier run stays in its memory. */
async function openUploads(): Promise<void> {
  await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/uploads`);
  await page.waitForFunction(() => Boolean((window as DebugWindow).oxelDb?.uploads));
}

afterAll(async () => {
  await page?.context().close();
});

/** Enqueues the file and answers the milliseconds from the enqueue until its task is done. */
function sendOnce(mib: number): Promise<number> {
  return page.evaluate(
    async ({ mib, card }) => {
      const uploads = (window as DebugWindow).oxelDb?.uploads;
      if (!uploads) throw new Error("no upload queue on the console handle");
      const chunk = new Uint8Array(1024 * 1024).map((_, index) => index % 251);
      const file = new File(Array.from({ length: mib }, () => chunk), "bench.mp4", { type: "video/mp4" });
      const started = performance.now();
      const id = uploads.enqueue(file, { kind: "card-annex", cardUuid: card });
      for (;;) {
        const task = uploads.tasks().find((each) => each.id === id);
        if (task?.status === "done") return performance.now() - started;
        if (task?.status === "error") throw new Error(task.error);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    },
    { mib, card: CARD },
  );
}

describe("upload rate", () => {
  bench(
    `${FILE_MIB} MiB in parts to the object storage`,
    async () => {
      await openUploads();
      const elapsed = await sendOnce(FILE_MIB);
      const rate = FILE_MIB / (elapsed / 1000);
      console.log(JSON.stringify({ file_mib: FILE_MIB, seconds: Number((elapsed / 1000).toFixed(1)), mib_per_second: Number(rate.toFixed(1)) }));
    },
    { iterations: 1, warmupIterations: 0, time: 0, throws: true },
  );
});
