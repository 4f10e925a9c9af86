// The API server's /uploads family over the object-storage emulator (lib/objectStorage.mjs):
// presigned single uploads and their confirmation, and multipart uploads (create, sign,
// list, complete, abort) as the emulator's switches shape them.

import { randomUUID } from "node:crypto";
import { HttpError } from "../lib/http.mjs";
import { StorageError } from "../lib/objectStorage.mjs";
import { signedInUser } from "../lib/state.mjs";

const FOLDERS = new Set(["annexes", "files", "chat"]);
const MAX_SIGNED_PARTS = 100;

function requireText(body, name) {
  const value = body?.[name];
  if (typeof value !== "string" || value === "") throw new HttpError(422, { message: `The ${name} field is required.` });
  return value;
}

function requireSize(body) {
  const size = body?.size_bytes;
  if (!Number.isInteger(size) || size < 0) throw new HttpError(422, { message: "The size_bytes must be a whole number of bytes." });
  return size;
}

/** A new object path in the folder, ending in the file's name without path separators. */
function objectPath(body) {
  const folder = requireText(body, "folder");
  if (!FOLDERS.has(folder)) throw new HttpError(422, { message: "The folder must be annexes, files or chat." });
  const name = requireText(body, "name").replace(/[/\\]/g, "_");
  requireSize(body);
  return `${folder}/${randomUUID()}/${name}`;
}

function finishedObject(path, name, size) {
  const dot = name.lastIndexOf(".");
  return { path, name, original_name: name, extension: dot > 0 ? name.slice(dot + 1).toLowerCase() : "", size };
}

/** Runs a storage step, turning its refusals into answers. */
function storageStep(step) {
  try {
    return step();
  } catch (error) {
    if (error instanceof StorageError) throw new HttpError(error.status, { message: error.message });
    throw error;
  }
}

const answer = (data) => ({ status: 200, body: { data } });

function multipartRef(body) {
  return { uploadId: requireText(body, "upload_id"), path: requireText(body, "path") };
}

export function uploadRoutes(router) {
  router.post("/uploads/presign", ({ state, storage, body, headers }) => {
    signedInUser(state, headers);
    const path = objectPath(body);
    return answer({ url: storage.signObject(path), headers: { "Content-Type": "application/octet-stream" }, path });
  });

  router.post("/uploads/confirm", ({ state, storage, body, headers }) => {
    signedInUser(state, headers);
    const path = requireText(body, "path");
    const size = storage.objectSize(path);
    if (size === null) throw new HttpError(404, { message: "O arquivo não chegou ao storage." });
    return answer(finishedObject(path, requireText(body, "name"), size));
  });

  router.post("/uploads/multipart/create", ({ state, storage, body, headers }) => {
    signedInUser(state, headers);
    if (!storage.switches.multipart) throw new HttpError(404, { message: "Not found" });
    const path = objectPath(body);
    return answer({
      upload_id: storage.createUpload(path, typeof body.content_type === "string" ? body.content_type : null),
      path,
      part_size: storage.switches.partSize,
      server_side_parts: storage.switches.serverSideParts,
    });
  });

  router.post("/uploads/multipart/sign", ({ state, storage, body, headers }) => {
    signedInUser(state, headers);
    const { uploadId, path } = multipartRef(body);
    const numbers = body.part_numbers;
    if (!Array.isArray(numbers) || numbers.length === 0 || numbers.length > MAX_SIGNED_PARTS) {
      throw new HttpError(422, { message: `The part_numbers must list 1 to ${MAX_SIGNED_PARTS} parts.` });
    }
    return answer({ urls: storageStep(() => numbers.map((number) => ({ part_number: number, url: storage.signPart(uploadId, path, number) }))) });
  });

  router.post("/uploads/multipart/parts", ({ state, storage, body, headers }) => {
    signedInUser(state, headers);
    if (!storage.switches.listParts) throw new HttpError(404, { message: "Not found" });
    const { uploadId, path } = multipartRef(body);
    return answer({ parts: storageStep(() => storage.listParts(uploadId, path)) });
  });

  router.post("/uploads/multipart/complete", ({ state, storage, body, headers }) => {
    signedInUser(state, headers);
    const { uploadId, path } = multipartRef(body);
    const expectedParts = body.expected_parts;
    if (!Number.isInteger(expectedParts) || expectedParts < 1) throw new HttpError(422, { message: "The expected_parts must be a positive integer." });
    const sizeBytes = requireSize(body);
    const ownList = storage.switches.serverSideParts || storage.switches.listParts;
    const done = storageStep(() => storage.complete(uploadId, path, { parts: body.parts, expectedParts, sizeBytes, ownList }));
    return answer(finishedObject(done.path, requireText(body, "name"), done.size));
  });

  router.post("/uploads/multipart/abort", ({ state, storage, body, headers }) => {
    signedInUser(state, headers);
    const { uploadId, path } = multipartRef(body);
    storage.abort(uploadId, path);
    return answer({ aborted: true });
  });
}

/** Control: GET /storage the switches and the PUTs; POST /storage {switches} changes them. */
export function storageControlRoutes(router) {
  router.get("/storage", ({ storage }) => ({ status: 200, body: { switches: storage.switches, puts: storage.puts } }));

  router.post("/storage", ({ storage, body }) => ({ status: 200, body: { switches: storageStep(() => storage.setSwitches(body?.switches)) } }));
}
