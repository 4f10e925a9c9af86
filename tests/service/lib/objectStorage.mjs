// An object-storage emulator on its own loopback port, the third origin the page talks
// to: presigned PUT addresses (an HMAC with a secret made at start, and an expiry) for
// whole objects and for the parts of multipart uploads, bytes kept in a temporary
// directory removed at close, quoted MD5 ETags, answered preflights, and switches that
// make it behave like the storages and servers the page must cope with. Routes that take a
// form's file put it in the same store (`putObject`, bytes kept in memory); every stored
// object is read back with the content type it came with (`storedFile`), at `servedAt`
// on the API port (lib/storedFiles.mjs).

import { createHash, createHmac, randomBytes, randomUUID, timingSafeEqual } from "node:crypto";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createHttpServer } from "./http.mjs";

const HOST = "127.0.0.1";
const VALIDITY_SECONDS = 30 * 60;
const MAX_PART_NUMBER = 10_000;

/**
 * `listParts` false: the API's parts listing answers 404. `multipart` false: create answers
 * 404, as an older server. `serverSideParts`: the server tracks parts itself. `partSize`: the
 * part size create offers (null: none). `rejectNextPuts`: so many next PUTs get 403, as an
 * expired address. `exposeEtag`: the page may read the ETag header. `stallAfterParts`: once
 * so many parts are stored, every PUT stops halfway until the switch is set back to null.
 * `cutNextPut`: the next PUT's connection is cut halfway.
 */
export const DEFAULT_SWITCHES = Object.freeze({
  listParts: true,
  multipart: true,
  serverSideParts: false,
  partSize: null,
  rejectNextPuts: 0,
  exposeEtag: true,
  stallAfterParts: null,
  cutNextPut: false,
});

const SWITCH_CHECKS = {
  listParts: (value) => typeof value === "boolean",
  multipart: (value) => typeof value === "boolean",
  serverSideParts: (value) => typeof value === "boolean",
  partSize: (value) => value === null || (Number.isInteger(value) && value > 0),
  rejectNextPuts: (value) => Number.isInteger(value) && value >= 0,
  exposeEtag: (value) => typeof value === "boolean",
  stallAfterParts: (value) => value === null || (Number.isInteger(value) && value >= 0),
  cutNextPut: (value) => typeof value === "boolean",
};

export class StorageError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

const quotedMd5 = (buffer) => `"${createHash("md5").update(buffer).digest("hex")}"`;

export function encodedPath(path) {
  return path.split("/").map(encodeURIComponent).join("/");
}

export class ObjectStorage {
  #secret = randomBytes(32);
  #server = null;
  #dir = null;
  #stalled = new Set();
  #uploads = new Map(); // upload id → { path, type, parts: Map part number → { file, etag, size } }
  #objects = new Map(); // path → { files, size, type }, or { bytes, size, type } for a server-side put
  #storedParts = 0;
  switches = { ...DEFAULT_SWITCHES };
  /** Where the API port serves the stored objects, as `${servedAt}/<path>`; set once it listens. */
  servedAt = null;
  /** Every PUT that reached the storage, oldest first. */
  puts = [];
  origin = null;

  async start(port = 0) {
    this.#dir = await mkdtemp(join(tmpdir(), "oxel-storage-"));
    this.#server = createHttpServer((request, response) => this.#handle(request, response));
    await new Promise((resolve, reject) => {
      this.#server.once("error", reject);
      this.#server.listen(port, HOST, resolve);
    });
    this.origin = `http://${HOST}:${this.#server.address().port}`;
    return this;
  }

  async close() {
    this.#releaseStalled();
    if (this.#server) {
      this.#server.closeAllConnections();
      await new Promise((resolve) => this.#server.close(() => resolve()));
    }
    if (this.#dir) await rm(this.#dir, { recursive: true, force: true });
  }

  /** Back to the default switches, with nothing stored. */
  reset() {
    this.switches = { ...DEFAULT_SWITCHES };
    this.#releaseStalled();
    for (const upload of this.#uploads.values()) this.#discard([...upload.parts.values()].map((part) => part.file));
    for (const object of this.#objects.values()) this.#discard(object.files ?? []);
    this.#uploads.clear();
    this.#objects.clear();
    this.#storedParts = 0;
    this.puts = [];
  }

  /** Changes some switches; an unknown name or a bad value is refused whole. */
  setSwitches(changes) {
    if (typeof changes !== "object" || changes === null) throw new StorageError(422, "switches must be an object");
    for (const [name, value] of Object.entries(changes)) {
      if (!SWITCH_CHECKS[name]?.(value)) throw new StorageError(422, `bad switch ${name}: ${JSON.stringify(value)}`);
    }
    Object.assign(this.switches, changes);
    if (this.switches.stallAfterParts === null) this.#releaseStalled();
    return this.switches;
  }

  /** Deletes stored bytes nothing names any more. */
  #discard(files) {
    for (const file of files) void rm(file, { force: true });
  }

  #releaseStalled() {
    for (const resume of this.#stalled) resume();
    this.#stalled.clear();
  }

  #signature(pathname, uploadId, partNumber, expires) {
    return createHmac("sha256", this.#secret).update(`PUT\n${pathname}\n${uploadId}\n${partNumber}\n${expires}`).digest("hex");
  }

  #signedUrl(path, { uploadId = "", partNumber = "" } = {}) {
    const url = new URL(`${this.origin}/o/${encodedPath(path)}`);
    const expires = Math.floor(Date.now() / 1000) + VALIDITY_SECONDS;
    if (uploadId) {
      url.searchParams.set("uploadId", uploadId);
      url.searchParams.set("partNumber", String(partNumber));
    }
    url.searchParams.set("X-Expires", String(expires));
    url.searchParams.set("X-Signature", this.#signature(url.pathname, uploadId, partNumber, expires));
    return url.href;
  }

  /** A presigned PUT of a whole object. */
  signObject(path) {
    return this.#signedUrl(path);
  }

  createUpload(path, type = null) {
    const uploadId = randomUUID();
    this.#uploads.set(uploadId, { path, type, parts: new Map() });
    return uploadId;
  }

  #upload(uploadId, path) {
    const upload = this.#uploads.get(uploadId);
    if (!upload || (path !== undefined && upload.path !== path)) throw new StorageError(404, "Upload em partes desconhecido.");
    return upload;
  }

  signPart(uploadId, path, partNumber) {
    this.#upload(uploadId, path);
    if (!Number.isInteger(partNumber) || partNumber < 1 || partNumber > MAX_PART_NUMBER) throw new StorageError(422, `Parte inválida: ${partNumber}.`);
    return this.#signedUrl(path, { uploadId, partNumber });
  }

  listParts(uploadId, path) {
    return [...this.#upload(uploadId, path).parts].sort(([a], [b]) => a - b).map(([number, part]) => ({ part_number: number, etag: part.etag }));
  }

  /**
   * Joins the parts into the object. The named parts must be stored with those ETags; a
   * server that tracks or lists the parts (`ownList`) fills in the ones not named.
   */
  complete(uploadId, path, { parts, expectedParts, sizeBytes, ownList }) {
    const upload = this.#upload(uploadId, path);
    if (!Array.isArray(parts)) throw new StorageError(400, "parts deve ser uma lista.");
    for (const part of parts) {
      if (upload.parts.get(part?.part_number)?.etag !== part?.etag) throw new StorageError(400, `A parte ${part?.part_number} não confere.`);
    }
    const numbers = ownList ? [...upload.parts.keys()] : parts.map((part) => part.part_number);
    const sorted = [...new Set(numbers)].sort((a, b) => a - b);
    if (sorted.length !== expectedParts || sorted.some((number, index) => number !== index + 1)) {
      throw new StorageError(400, `Esperadas ${expectedParts} partes, recebidas ${sorted.length}.`);
    }
    const chosen = sorted.map((number) => upload.parts.get(number));
    const size = chosen.reduce((total, part) => total + part.size, 0);
    if (size !== sizeBytes) throw new StorageError(400, `O tamanho ${size} não confere com size_bytes ${sizeBytes}.`);
    const kept = new Set(chosen.map((part) => part.file));
    this.#discard([...upload.parts.values()].map((part) => part.file).filter((file) => !kept.has(file)));
    this.#replaceObject(upload.path, { files: [...kept], size, type: upload.type });
    this.#uploads.delete(uploadId);
    return { path: upload.path, size };
  }

  abort(uploadId, path) {
    const upload = this.#uploads.get(uploadId);
    if (!upload || upload.path !== path) return;
    this.#discard([...upload.parts.values()].map((part) => part.file));
    this.#uploads.delete(uploadId);
  }

  #replaceObject(path, object) {
    const earlier = this.#objects.get(path);
    if (earlier) this.#discard(earlier.files ?? []);
    this.#objects.set(path, object);
  }

  /** The server-side put of a form's file. */
  putObject(path, bytes, type) {
    this.#replaceObject(path, { bytes, size: bytes.length, type: type || null });
    return { path, size: bytes.length };
  }

  /** The stored object's size, or null. */
  objectSize(path) {
    return this.#objects.get(path)?.size ?? null;
  }

  async readObject(path) {
    const object = this.#objects.get(path);
    if (!object) return null;
    return object.bytes ?? Buffer.concat(await Promise.all(object.files.map((file) => readFile(file))));
  }

  /** The stored object's bytes with its content type (application/octet-stream when none came), or null. */
  async storedFile(path) {
    const data = await this.readObject(path);
    return data === null ? null : { type: this.#objects.get(path)?.type ?? "application/octet-stream", data };
  }

  #cors(request) {
    return {
      "Access-Control-Allow-Origin": request.headers.origin ?? "*",
      Vary: "Origin",
      ...(this.switches.exposeEtag ? { "Access-Control-Expose-Headers": "ETag" } : {}),
    };
  }

  #answer(request, response, status, headers = {}, text = "") {
    if (response.headersSent || response.destroyed) return;
    response.writeHead(status, { ...this.#cors(request), ...headers, "Content-Length": Buffer.byteLength(text) });
    response.end(text);
  }

  /** What the address names, once its signature and expiry hold. */
  #target(url) {
    const expires = Number(url.searchParams.get("X-Expires"));
    const uploadId = url.searchParams.get("uploadId") ?? "";
    const partNumber = url.searchParams.get("partNumber") ?? "";
    const given = Buffer.from(url.searchParams.get("X-Signature") ?? "", "hex");
    const wanted = Buffer.from(this.#signature(url.pathname, uploadId, partNumber, expires), "hex");
    if (given.length !== wanted.length || !timingSafeEqual(given, wanted)) throw new StorageError(403, "SignatureDoesNotMatch");
    if (!(expires * 1000 > Date.now())) throw new StorageError(403, "Request has expired");
    const path = url.pathname.slice("/o/".length).split("/").map(decodeURIComponent).join("/");
    if (!uploadId) return { path };
    this.#upload(uploadId, path);
    return { path, uploadId, partNumber: Number(partNumber) };
  }

  #handle(request, response) {
    if (request.method === "OPTIONS") {
      this.#answer(request, response, 204, {
        "Access-Control-Allow-Methods": "PUT",
        "Access-Control-Allow-Headers": request.headers["access-control-request-headers"] ?? "",
        "Access-Control-Max-Age": "600",
      });
      return;
    }
    const url = new URL(request.url, this.origin);
    if (request.method !== "PUT" || !url.pathname.startsWith("/o/")) {
      request.resume();
      this.#answer(request, response, 405, {}, "MethodNotAllowed");
      return;
    }
    let target;
    try {
      target = this.#target(url);
    } catch (error) {
      request.resume();
      this.#answer(request, response, error.status ?? 500, {}, error.message);
      return;
    }
    const record = { path: target.path, uploadId: target.uploadId ?? null, partNumber: target.partNumber ?? null, status: null };
    this.puts.push(record);
    if (this.switches.rejectNextPuts > 0) {
      this.switches.rejectNextPuts -= 1;
      record.status = 403;
      request.resume();
      this.#answer(request, response, 403, {}, "Request has expired");
      return;
    }
    this.#receive(request, response, target, record);
  }

  #receive(request, response, target, record) {
    const expected = Number(request.headers["content-length"] ?? 0);
    const cut = this.switches.cutNextPut;
    if (cut) this.switches.cutNextPut = false;
    const chunks = [];
    let received = 0;
    let halfway = false;
    request.on("data", (chunk) => {
      chunks.push(chunk);
      received += chunk.length;
      if (halfway || received * 2 < expected) return;
      halfway = true;
      if (cut) {
        record.status = "cut";
        request.socket.destroy();
      } else if (this.switches.stallAfterParts !== null && this.#storedParts >= this.switches.stallAfterParts) {
        record.status = "stalled";
        request.pause();
        this.#stalled.add(() => request.resume());
      }
    });
    request.on("end", () => {
      this.#store(target, Buffer.concat(chunks), request.headers["content-type"]).then(
        (etag) => {
          record.status = 200;
          this.#answer(request, response, 200, { ETag: etag });
        },
        (error) => {
          record.status = error.status ?? 500;
          this.#answer(request, response, error.status ?? 500, {}, error.message);
        },
      );
    });
    request.on("error", () => undefined);
  }

  async #store(target, bytes, type) {
    const etag = quotedMd5(bytes);
    const file = join(this.#dir, randomUUID());
    await writeFile(file, bytes);
    if (target.uploadId === undefined) {
      this.#replaceObject(target.path, { files: [file], size: bytes.length, type: type || null });
      return etag;
    }
    let upload;
    try {
      upload = this.#upload(target.uploadId, target.path);
    } catch (error) {
      this.#discard([file]);
      throw error;
    }
    const earlier = upload.parts.get(target.partNumber);
    if (earlier) this.#discard([earlier.file]);
    upload.parts.set(target.partNumber, { file, etag, size: bytes.length });
    this.#storedParts += 1;
    return etag;
  }
}
