// The object store's files served at /storage/<path> on the API port, as the page's
// storage address names them: GET answers the bytes with the type they were stored with.
// The path is checked on the request line as sent, before any resolving of dot segments:
// a `.` or `..` segment, plain or encoded, or an encoded separator is refused. Objects are
// looked up by their path in the store, never on disk. Answers name a stored file by the
// address it is served at (`storedFileUrls`).

import { HttpError } from "./http.mjs";
import { encodedPath } from "./objectStorage.mjs";

const PREFIX = "/storage";

/** Where a server at `origin` serves the store's files. */
export const storageAddress = (origin) => `${origin}${PREFIX}`;

/** Whether the request's path (as sent, or resolved) is under /storage. */
export function isStoragePath(rawPath, resolvedPath) {
  return [rawPath, resolvedPath].some((path) => path === PREFIX || path.startsWith(`${PREFIX}/`));
}

function decodedSegment(segment) {
  try {
    return decodeURIComponent(segment);
  } catch {
    throw new HttpError(400, { message: "Caminho inválido." });
  }
}

/** The object path a request names: its raw path's segments after /storage, decoded. */
export function storedObjectPath(rawPath) {
  const segments = rawPath.split("/").slice(1).map(decodedSegment);
  if (segments.some((segment) => segment === "." || segment === ".." || /[/\\\0]/.test(segment))) {
    throw new HttpError(400, { message: "Caminho inválido." });
  }
  if (`/${segments[0]}` !== PREFIX || segments.length < 2 || segments.slice(1).some((segment) => segment === "")) {
    throw new HttpError(404, { message: "Not found" });
  }
  return segments.slice(1).join("/");
}

/** The answer to a request under /storage. */
export async function storedFileAnswer(storage, method, rawPath) {
  const path = storedObjectPath(rawPath);
  if (method !== "GET" && method !== "HEAD") throw new HttpError(405, { message: "Method not allowed" });
  const file = await storage.storedFile(path);
  if (!file) throw new HttpError(404, { message: "Not found" });
  return { status: 200, raw: file };
}

/** The address the API port serves a stored object at. */
export function storedFileAddress(storage, path) {
  return `${storage.servedAt}/${encodedPath(path)}`;
}

/**
 * A stored file's `urls` by size: the original, and for an image the three thumbnail sizes,
 * which are the original too (the stand-in keeps no resized copies); else none.
 */
export function storedFileUrls(storage, path, isImage) {
  const original = storedFileAddress(storage, path);
  const thumbnail = isImage ? original : null;
  return { original, 1500: thumbnail, 750: thumbnail, 250: thumbnail };
}
