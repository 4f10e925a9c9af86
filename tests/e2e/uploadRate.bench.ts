// The rate of 512 MiB card attachments sent in parts through the upload queue to the
// stand-in's object storage, in Chromium: several files one after another in the same
// browser, each picked from disk as the desktop's file picker gives them, each on a freshly
// loaded page. Not part of the e2e run; from web/, after the e2e build:
//   npx vitest bench --run --config vitest.e2e.config.ts uploadRate
// (OXEL_BENCH_UPLOAD_MIB, above 50, and OXEL_BENCH_UPLOAD_FILES change the size and the count).
import { open, mkdtemp, rm } from "node:fs/promises";
import { cpus, loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, bench, describe } from "vitest";
import { ACME } from "./support/fixtures";
import { resetStandIn } from "./support/standIn";
import { ANA, signIn, writeStorages } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const CARD = "6a7b8c9d-0e1f-4a2b-8c3d-4e5f6a7b8c9d";
const CARD_FIXTURE = { cards: [{ id: 9101, uuid: CARD, title: "Vídeos da campanha", card_pivots: [{ id: 9201, environment_id: 9, pipeline_id: 91 }] }] };
const MIB = 1024 * 1024;
const FILE_MIB = Number(process.env.OXEL_BENCH_UPLOAD_MIB ?? 512);
const FILES = Number(process.env.OXEL_BENCH_UPLOAD_FILES ?? 3);
const PICKER = "oxel-bench-picker";

type UploadHandle = { enqueue(file: File, target: unknown): string; tasks(): { id: string; status: string; error?: string }[] };
type DebugWindow = Window & { oxelDb?: { uploads?: UploadHandle } };

const suite = useStandInAndBrowser();
let page: Page;
let folder = "";
let filePath = "";

/** A file of `mib` MiB on disk, every MiB of it different. */
async function writeFileOf(path: string, mib: number): Promise<void> {
  const handle = await open(path, "w");
  try {
    const chunk = Buffer.alloc(MIB);
    for (let index = 0; index < mib; index += 1) {
      chunk.fill(index % 251);
      await handle.write(chunk);
    }
  } finally {
    await handle.close();
  }
}

beforeAll(async () => {
  folder = await mkdtemp(join(tmpdir(), "oxel-upload-bench-"));
  filePath = join(folder, "campanha.mp4");
  await writeFileOf(filePath, FILE_MIB);
  await resetStandIn(suite.standIn, [CARD_FIXTURE]);
  page = await (await suite.browser.newContext()).newPage();
  await signIn(page, ANA, suite.standIn.pageUrl);
  await writeStorages(page, suite.standIn.pageUrl, { local: { "oxel:debug": "1" } });
});

afterAll(async () => {
  await page?.context().close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

/** Loads the uploads page afresh and picks the file into a file input of its own. */
async function openAndPick(): Promise<void> {
  await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/uploads`);
  await page.waitForFunction(() => Boolean((window as DebugWindow).oxelDb?.uploads));
  await page.evaluate((id) => {
    const input = document.createElement("input");
    input.type = "file";
    input.id = id;
    input.hidden = true;
    document.body.append(input);
  }, PICKER);
  await page.setInputFiles(`#${PICKER}`, filePath);
}

/** Enqueues the picked file and answers the milliseconds from the enqueue until its task is done. */
function sendPicked(): Promise<number> {
  return page.evaluate(
    async ({ card, picker }) => {
      const uploads = (window as DebugWindow).oxelDb?.uploads;
      const file = (document.getElementById(picker) as HTMLInputElement | null)?.files?.[0];
      if (!uploads || !file) throw new Error("no upload queue on the console handle, or no picked file");
      const started = performance.now();
      const id = uploads.enqueue(file, { kind: "card-annex", cardUuid: card });
      for (;;) {
        const task = uploads.tasks().find((each) => each.id === id);
        if (task?.status === "done") return performance.now() - started;
        if (task?.status === "error") throw new Error(task.error);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    },
    { card: CARD, picker: PICKER },
  );
}

/** What the stand-in counted so far: multipart sessions, completions and stored parts. */
function counts(): { sessions: number; completions: number; parts: number } {
  const requestsTo = (path: string) => suite.standIn.state.requests.filter((request) => request.path === path).length;
  const parts = suite.standIn.storage.puts.filter((put) => put.status === 200).length;
  return { sessions: requestsTo("/uploads/multipart/create"), completions: requestsTo("/uploads/multipart/complete"), parts };
}

/** Fails the run unless the file went up once, as one session, whole. */
function checkSentOnce(before: ReturnType<typeof counts>): void {
  const after = counts();
  const sent = { sessions: after.sessions - before.sessions, completions: after.completions - before.completions, parts: after.parts - before.parts };
  const wanted = { sessions: 1, completions: 1, parts: Math.ceil(FILE_MIB / 5) };
  if (JSON.stringify(sent) !== JSON.stringify(wanted)) throw new Error(`one file sent as ${JSON.stringify(sent)}, want ${JSON.stringify(wanted)}`);
}

const rounded = (value: number) => Number(value.toFixed(1));

describe("upload rate", () => {
  bench(
    `${FILES} files of ${FILE_MIB} MiB in parts to the object storage`,
    async () => {
      const seconds: number[] = [];
      const loadBefore = loadavg()[0];
      for (let index = 0; index < FILES; index += 1) {
        await openAndPick();
        const before = counts();
        seconds.push((await sendPicked()) / 1000);
        checkSentOnce(before);
        console.log(JSON.stringify({ file: index + 1, file_mib: FILE_MIB, seconds: rounded(seconds[index]), mib_per_second: rounded(FILE_MIB / seconds[index]), load_1min: rounded(loadavg()[0]) }));
      }
      const total = seconds.reduce((sum, each) => sum + each, 0);
      console.log(
        JSON.stringify({ files: FILES, file_mib: FILE_MIB, seconds: rounded(total), mib_per_second: rounded((FILES * FILE_MIB) / total), load_1min: [rounded(loadBefore), rounded(loadavg()[0])], cores: cpus().length }),
      );
    },
    { iterations: 1, warmupIterations: 0, warmupTime: 0, time: 0 },
  );
});
