import fc from "fast-check";
import { describe, expect, it, vi } from "vitest";
import { MIB } from "./fileRules";
import { NEEDS_ETAGS_MESSAGE } from "./multipartUpload";
import { missingParts, type MultipartSession } from "./partPlan";
import { FakeStorage, sizedFile, type FakeStorageOptions } from "./testing/fakeStorage";
import { createUploader } from "./uploadFile";
import type { UploadOptions } from "./uploadOptions";

function setUp(options: FakeStorageOptions = {}) {
  const storage = new FakeStorage(options);
  const uploader = createUploader(storage.transport);
  const sessions: (MultipartSession | undefined)[] = [];
  const progress: number[] = [];
  const upload = (file: File, more: Partial<UploadOptions> = {}) =>
    uploader.uploadFile({
      file,
      folder: "annexes",
      onSession: (session) => sessions.push(session),
      onUploadProgress: ({ loaded }) => progress.push(loaded),
      ...more,
    });
  return { storage, uploader, sessions, progress, upload, lastSession: () => sessions.at(-1) };
}

const partNumbersPut = (storage: FakeStorage) => storage.puts.map((put) => put.partNumber);

async function until(condition: () => boolean): Promise<void> {
  await vi.waitFor(() => expect(condition()).toBe(true), { timeout: 8_000 });
}

describe("multipart upload", () => {
  it("signs at most twenty parts at once, every part before its PUT, keeps three in flight and completes the file", async () => {
    await fc.assert(
      fc.asyncProperty(
        fc.integer({ min: 1, max: 300 * MIB }),
        fc.option(fc.integer({ min: 1, max: 12 * MIB })),
        fc.dictionary(fc.integer({ min: 1, max: 60 }).map(String), fc.constant(1)),
        async (size, partSize, rejected) => {
          const rejectPart = Object.fromEntries(Object.entries(rejected).map(([number, times]) => [Number(number), times]));
          const { storage, upload, progress } = setUp({ partSize, rejectPart });
          await upload(sizedFile(size));
          const [completion] = storage.completions;
          expect(storage.signRequests.every((numbers) => numbers.length >= 1 && numbers.length <= 20)).toBe(true);
          expect(storage.maxInFlight).toBeLessThanOrEqual(3);
          expect(completion.parts.map((part) => part.part_number)).toEqual(Array.from({ length: completion.expected_parts }, (_, i) => i + 1));
          expect(completion.size_bytes).toBe(size);
          expect(progress.at(-1)).toBe(size);
          expect(Math.max(...progress)).toBeLessThanOrEqual(size);
        },
      ),
      { numRuns: 40 },
    );
  });

  it("retries a part refused once with a new address, and fails on its second refusal", async () => {
    const once = setUp({ rejectPart: { 2: 1 } });
    await once.upload(sizedFile(12 * MIB));
    expect(partNumbersPut(once.storage).filter((number) => number === 2)).toHaveLength(2);
    const [first, second] = once.storage.puts.filter((put) => put.partNumber === 2);
    expect(first.url).not.toBe(second.url);

    const twice = setUp({ rejectPart: { 2: 2 } });
    await expect(twice.upload(sizedFile(12 * MIB))).rejects.toMatchObject({
      name: "UploadError",
      message: "A URL da parte expirou ou foi recusada pelo storage.",
      stage: "put",
      status: 403,
    });
    expect(twice.storage.completions).toEqual([]);
  });

  it("lets the parts in flight finish on a pause, and a resume sends only the missing parts", async () => {
    const { storage, upload, lastSession } = setUp({ held: true });
    const pause = new AbortController();
    const file = sizedFile(40 * MIB);
    const paused = upload(file, { pauseSignal: pause.signal });
    await until(() => storage.waiting === 3);
    pause.abort();
    expect(storage.release()).toBe(3);
    await expect(paused).rejects.toMatchObject({ message: "Upload pausado.", stage: "put", recoverable: true });
    const session = lastSession();
    expect(session?.parts.map((part) => part.partNumber)).toEqual([1, 2, 3]);
    expect(session?.parts.every((part) => part.etag !== "")).toBe(true);

    storage.options.held = false;
    const before = storage.puts.length;
    await upload(file, { session });
    expect(storage.puts.slice(before).map((put) => put.partNumber)).toEqual([4, 5, 6, 7, 8]);
    expect(storage.completions).toHaveLength(1);
  });

  it("ends a canceled upload as paused, keeping what was stored", async () => {
    const { storage, upload, lastSession } = setUp({ held: true });
    const cancel = new AbortController();
    const running = upload(sizedFile(40 * MIB), { signal: cancel.signal });
    await until(() => storage.waiting === 3);
    cancel.abort();
    await expect(running).rejects.toMatchObject({ message: "Upload pausado.", recoverable: true });
    expect(lastSession()?.parts).toEqual([]);
  });

  it("creates a new session for a resumed one of another file size, and one the server no longer lists", async () => {
    const { storage, upload, sessions } = setUp();
    await upload(sizedFile(12 * MIB), { session: { uploadId: "old", path: "p", partSizeBytes: 5 * MIB, fileSizeBytes: 99, parts: [], serverSideParts: false } });
    await upload(sizedFile(12 * MIB), { session: { uploadId: "gone", path: "p", partSizeBytes: 5 * MIB, fileSizeBytes: 12 * MIB, parts: [], serverSideParts: false } });
    expect(storage.completions).toHaveLength(2);
    expect(sessions.filter((session) => session?.parts.length === 0).map((session) => session?.uploadId)).toEqual(["upload-1", "upload-2"]);
  });

  // server_side_parts, ETag readable, listing → outcome
  it.each([
    [false, true, "ok", "multipart"],
    [false, true, 404, "multipart"],
    [true, false, 404, "multipart"],
    [false, false, "ok", "multipart"],
    [false, false, 404, "single"],
    [false, false, 500, "sign error"],
    [true, false, "ok", "multipart"],
  ] as const)("server_side_parts %s, readable ETag %s, listing %s: %s", async (serverSideParts, etagReadable, listing, outcome) => {
    const { storage, upload, uploader } = setUp({ serverSideParts, etagReadable, listing });
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const result = upload(sizedFile(12 * MIB));
    if (outcome === "sign error") {
      await expect(result).rejects.toMatchObject({ stage: "sign", status: 500, recoverable: true });
      // a glitch of the listing leaves multipart on for the next upload
      storage.options.listing = "ok";
      await uploader.uploadFile({ file: sizedFile(12 * MIB), folder: "annexes" });
      expect(storage.completions).toHaveLength(1);
      return;
    }
    await result;
    const single = storage.puts.filter((put) => put.partNumber === null);
    expect(single.length > 0).toBe(outcome === "single");
    expect(storage.completions.length).toBe(outcome === "multipart" ? 1 : 0);
    if (outcome === "single") {
      expect(warn).toHaveBeenCalledOnce();
      expect(storage.aborted).toEqual(["upload-1"]);
    }
  });

  it("fails a part without readable ETag when the server cannot list parts, with the code that turns multipart off", async () => {
    const { storage } = setUp({ etagReadable: false, listing: 404 });
    const session = await storage.transport.createMultipart({ name: "a", size_bytes: 1, folder: "annexes", content_type: "" });
    const { uploadMultipart } = await import("./multipartUpload");
    await expect(
      uploadMultipart(storage.transport, { file: sizedFile(6 * MIB), folder: "annexes", session: { uploadId: session.upload_id, path: session.path, partSizeBytes: 5 * MIB, fileSizeBytes: 6 * MIB, parts: [], serverSideParts: false } }),
    ).rejects.toMatchObject({ message: NEEDS_ETAGS_MESSAGE, stage: "sign", code: "multipart_needs_etags", recoverable: false });
  });

  it("falls back to the single PUT when create answers 404, for this and every later upload of the page", async () => {
    const { storage, upload } = setUp({ noMultipart: true });
    const info = vi.spyOn(console, "info").mockImplementation(() => undefined);
    const session: MultipartSession = { uploadId: "kept", path: "p", partSizeBytes: 5 * MIB, fileSizeBytes: 12 * MIB, parts: [], serverSideParts: false };
    await expect(upload(sizedFile(12 * MIB))).resolves.toMatchObject({ path: "annexes/video.mp4" });
    storage.options.noMultipart = false;
    const sessions: (MultipartSession | undefined)[] = [];
    await upload(sizedFile(12 * MIB), { session, onSession: (next) => sessions.push(next) });
    expect(info).toHaveBeenCalledExactlyOnceWith("[upload] /uploads/multipart indisponível — usando o PUT pré-assinado (sem pausa/retomada).");
    expect(storage.puts.map((put) => put.partNumber)).toEqual([null, null]);
    expect(storage.aborted).toEqual(["kept"]);
    expect(sessions).toEqual([undefined]);
    expect(storage.puts[0].headers).toEqual({ "x-amz-acl": "private", "x-list": "a, b", "Content-Type": "video/mp4" });
  });

  it("counts a session's missing parts from its stored ETags", () => {
    const session: MultipartSession = {
      uploadId: "u",
      path: "p",
      partSizeBytes: 5 * MIB,
      fileSizeBytes: 23 * MIB,
      parts: [{ partNumber: 2, etag: '"b"' }, { partNumber: 4, etag: "" }],
      serverSideParts: false,
    };
    expect(missingParts(session)).toEqual([1, 3, 4, 5]);
  });
});
