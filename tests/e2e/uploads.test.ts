import { createHash } from "node:crypto";
import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { usePage } from "./support/pages";
import { ANA, writeStorages } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const CARD = "6a7b8c9d-0e1f-4a2b-8c3d-4e5f6a7b8c9d";
// A card of environment "Vendas" (id 9), where Ana is the owner.
const CARD_FIXTURE = { cards: [{ id: 9101, uuid: CARD, title: "Vídeos da campanha", card_pivots: [{ id: 9201, environment_id: 9, pipeline_id: 91 }] }] };
const MIB = 1024 * 1024;

/** The page's console handle, on when localStorage "oxel:debug" is "1". */
type DebugWindow = Window & { oxelDb?: { uploads?: { enqueue(file: File, target: unknown): string } } };

const suite = useStandInAndBrowser();
const opened = usePage(suite, { fixtures: () => [CARD_FIXTURE], signedInAs: ANA });
let page: Page;

beforeEach(async () => {
  page = opened.page;
  await writeStorages(page, suite.standIn.pageUrl, { local: { "oxel:debug": "1" } });
  await openUploads();
});

async function openUploads(): Promise<void> {
  await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/uploads`);
  await page.getByRole("heading", { name: "Uploads" }).waitFor();
  await page.waitForFunction(() => Boolean((window as DebugWindow).oxelDb?.uploads));
}

/** Enqueues a file of `mib` MiB of known bytes for the card, made in the page. */
function enqueue(name: string, mib: number): Promise<string> {
  return page.evaluate(
    ({ name, mib, card }) => {
      const chunk = new Uint8Array(1024 * 1024).map((_, index) => index % 251);
      const file = new File(Array.from({ length: mib }, () => chunk), name, { type: "video/mp4" });
      const uploads = (window as DebugWindow).oxelDb?.uploads;
      if (!uploads) throw new Error("no upload queue on the console handle");
      return uploads.enqueue(file, { kind: "card-annex", cardUuid: card });
    },
    { name, mib, card: CARD },
  );
}

/** The part numbers in the page's stored record of the task. */
function storedParts(id: string): Promise<number[]> {
  return page.evaluate(
    (id) =>
      new Promise<number[]>((resolve) => {
        const opening = indexedDB.open("oxel-uploads");
        opening.onerror = () => resolve([]);
        opening.onsuccess = () => {
          const reading = opening.result.transaction("tasks").objectStore("tasks").get(id);
          reading.onsuccess = () => {
            opening.result.close();
            const parts = (reading.result?.task?.multipart?.parts ?? []) as { partNumber: number }[];
            resolve(parts.map((part) => part.partNumber));
          };
        };
      }),
    id,
  );
}

/** The MD5 of the bytes `enqueue` makes for a file of `mib` MiB. */
function md5Of(mib: number): string {
  const chunk = Buffer.from(Array.from({ length: MIB }, (_, index) => index % 251));
  const hash = createHash("md5");
  for (let index = 0; index < mib; index += 1) hash.update(chunk);
  return hash.digest("hex");
}

const storage = () => suite.standIn.storage;
const requestsTo = (path: string) => suite.standIn.state.requests.filter((request) => request.path === path);
const annexes = async () => {
  const answer = await fetch(`${suite.standIn.apiUrl}/api/cards/${CARD}/annexes`, { headers: { Authorization: `Bearer ${ANA.token}` } });
  return ((await answer.json()) as { data: { name: string; size: number; path: string }[] }).data;
};

describe("background uploads", () => {
  it("sends a large file in parts, and after a reload mid-upload sends only the missing parts", async () => {
    storage().setSwitches({ stallAfterParts: 4 });
    const id = await enqueue("campanha.mp4", 60);
    // parts already under way when the fourth is stored may still land; later ones stop
    await expect.poll(async () => (await storedParts(id)).length, { timeout: 60_000 }).toBeGreaterThanOrEqual(4);
    // every worker is held halfway through a part, so nothing else lands before the reload
    await expect.poll(() => storage().puts.filter((put) => put.status === "stalled").length, { timeout: 30_000 }).toBe(3);
    const before = new Set(storage().puts.filter((put) => put.status === 200).map((put) => put.partNumber ?? 0));
    const putsBefore = storage().puts.length;

    await page.reload();
    // the restored task asks the server for its parts; the held ones go on only after that
    await expect.poll(() => requestsTo("/uploads/multipart/parts").length, { timeout: 30_000 }).toBe(1);
    storage().setSwitches({ stallAfterParts: null });
    await page.getByText("Concluído · 60 MB").waitFor({ timeout: 90_000 });

    const sentAfter = storage().puts.slice(putsBefore).filter((put) => put.status === 200).map((put) => put.partNumber ?? 0);
    expect(sentAfter.filter((number) => before.has(number))).toEqual([]);
    expect(new Set([...before, ...sentAfter]).size).toBe(12);
    expect(requestsTo("/uploads/multipart/create")).toHaveLength(1);
    expect(await annexes()).toEqual([expect.objectContaining({ name: "campanha.mp4", size: 60 * MIB })]);
  }, 180_000);

  it.each([
    ["a PUT cut midway", { cutNextPut: true }, "cut"],
    ["an expired address", { rejectNextPuts: 1 }, 403],
  ] as const)("after %s sends that part again and every other part once", async (_, switches, refusal) => {
    storage().setSwitches(switches);
    await enqueue("campanha.mp4", 51);
    await page.getByText("Concluído · 51 MB").waitFor({ timeout: 90_000 });

    const refused = storage().puts.filter((put) => put.status === refusal);
    expect(refused).toHaveLength(1);
    const sent = storage().puts.filter((put) => put.status === 200).map((put) => put.partNumber ?? 0);
    expect(sent.sort((a, b) => a - b)).toEqual(Array.from({ length: 11 }, (_, index) => index + 1));
    if (refusal === 403) {
      // the refused address is signed afresh before the part goes again
      const signed = requestsTo("/uploads/multipart/sign").map((request) => (request.body as { part_numbers: number[] }).part_numbers);
      expect(signed.filter((numbers) => numbers.includes(refused[0].partNumber ?? 0))).toHaveLength(2);
    }
    expect(requestsTo("/uploads/multipart/create")).toHaveLength(1);
    const [annex] = await annexes();
    const object = await storage().readObject(annex.path);
    expect(object && createHash("md5").update(object).digest("hex")).toBe(md5Of(51));
  }, 180_000);

  it("falls back to the single PUT when the ETag is hidden and parts cannot be listed, for this and the next upload", async () => {
    storage().setSwitches({ exposeEtag: false, listParts: false });
    await enqueue("primeiro.mp4", 51);
    await page.getByText("Concluído · 51 MB").waitFor({ timeout: 60_000 });
    await enqueue("segundo.mp4", 51);
    await expect.poll(async () => (await annexes()).map((annex) => annex.name), { timeout: 60_000 }).toEqual(["segundo.mp4", "primeiro.mp4"]);

    expect(requestsTo("/uploads/multipart/create")).toHaveLength(1);
    expect(requestsTo("/uploads/multipart/abort")).toHaveLength(1);
    expect(requestsTo("/uploads/presign")).toHaveLength(2);
    const singles = storage().puts.filter((put) => put.uploadId === null && put.status === 200);
    expect(singles).toHaveLength(2);
  }, 180_000);
});
