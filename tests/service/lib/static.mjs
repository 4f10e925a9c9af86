// Serves a built web application from a directory; unknown paths get index.html so
// every route of the single-page application loads. A page built with a mark in place of its
// service's port (the e2e page) is served with the port put in.

import { createReadStream } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".woff2": "font/woff2",
  ".mp3": "audio/mpeg",
  ".wav": "audio/wav",
};

async function isFile(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

/** The file under root for a request path, never outside root. */
function fileFor(root, pathname) {
  let decoded;
  try {
    decoded = decodeURIComponent(pathname);
  } catch {
    return null;
  }
  if (decoded.includes("\0")) return null;
  const candidate = normalize(join(root, decoded));
  return candidate === root || candidate.startsWith(root + sep) ? candidate : null;
}

// The files that can name the service: the page's scripts, documents and data.
const TEXT_TYPES = new Set([".html", ".js", ".mjs", ".json", ".webmanifest"]);

/** Serves `directory`; with `replace` ({ from, to }), text files have every `from` turned into `to`. */
export function staticHandler(directory, { replace } = {}) {
  const root = normalize(directory).replace(/[/\\]+$/, "");
  return async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405).end();
      return;
    }
    const { pathname } = new URL(request.url, "http://stand-in");
    const requested = fileFor(root, pathname);
    const path = requested && (await isFile(requested)) ? requested : join(root, "index.html");
    if (!(await isFile(path))) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("no build found");
      return;
    }
    const headers = { "Content-Type": TYPES[extname(path)] ?? "application/octet-stream", "Cache-Control": "no-store" };
    if (replace && TEXT_TYPES.has(extname(path))) {
      const body = Buffer.from((await readFile(path, "utf8")).replaceAll(replace.from, replace.to));
      response.writeHead(200, { ...headers, "Content-Length": body.length });
      response.end(request.method === "HEAD" ? undefined : body);
      return;
    }
    response.writeHead(200, headers);
    if (request.method === "HEAD") response.end();
    else createReadStream(path).pipe(response);
  };
}
