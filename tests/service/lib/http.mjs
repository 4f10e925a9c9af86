// Request and answer helpers shared by the stand-in's routes.

import { createServer } from "node:http";

const MAX_BODY_BYTES = 1024 * 1024;

export class HttpError extends Error {
  constructor(status, body) {
    super(typeof body?.message === "string" ? body.message : `HTTP ${status}`);
    this.status = status;
    this.body = body;
  }
}

// Idle connections stay open far longer than any pause between a test's calls. With the
// default of 5 s, a client that reuses a connection as the server times it out gets "other
// side closed" instead of an answer, as happens on a loaded machine.
const KEEP_ALIVE_TIMEOUT_MS = 60_000;

/** An HTTP server for one of the stand-in's origins. */
export function createHttpServer(handler) {
  const server = createServer(handler);
  server.keepAliveTimeout = KEEP_ALIVE_TIMEOUT_MS;
  return server;
}

/**
 * The request's body, up to `maxBytes`. A larger body is read to its end and dropped, so
 * the client gets the 413 answer rather than a cut connection.
 */
export function readBody(request, maxBytes = MAX_BODY_BYTES) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    request.on("data", (chunk) => {
      size += chunk.length;
      if (size <= maxBytes) chunks.push(chunk);
    });
    request.on("end", () => {
      if (size > maxBytes) reject(new HttpError(413, { message: `Body over ${maxBytes} bytes` }));
      else resolve(Buffer.concat(chunks));
    });
    request.on("error", reject);
  });
}

/** The parsed JSON body, or null when the request carries none. */
export function parseJsonBody(raw, contentType = "") {
  if (raw.length === 0 || !contentType.includes("application/json")) return null;
  try {
    return JSON.parse(raw.toString("utf8"));
  } catch {
    throw new HttpError(400, { message: "Malformed JSON body" });
  }
}

const CRLF = Buffer.from("\r\n");
const HEADERS_END = Buffer.from("\r\n\r\n");

function malformedForm(reason) {
  return new HttpError(400, { message: `Malformed multipart body: ${reason}` });
}

/** The parameters of a header value such as `form-data; name="a"; filename="b.png"`, names in lower case. */
function headerParameters(value) {
  const parameters = {};
  for (const [, name, quoted, bare] of value.matchAll(/;\s*([^\s=;]+)\s*=\s*(?:"((?:[^"\\]|\\.)*)"|([^;]*))/g)) {
    parameters[name.toLowerCase()] = quoted === undefined ? bare.trim() : quoted.replace(/\\(.)/g, "$1");
  }
  return parameters;
}

function partHeaders(text) {
  const headers = {};
  for (const line of text === "" ? [] : text.split("\r\n")) {
    const colon = line.indexOf(":");
    if (colon <= 0) throw malformedForm("a part header without a name");
    headers[line.slice(0, colon).trim().toLowerCase()] = line.slice(colon + 1).trim();
  }
  return headers;
}

/** Adds a value under its name: names ending in "[]" collect a list, others keep the last. */
function addValue(target, name, value) {
  if (!name.endsWith("[]")) target[name] = value;
  else (target[name] ??= []).push(value);
}

function addPart(form, headers, content) {
  const disposition = headers["content-disposition"] ?? "";
  if (!/^form-data\s*(;|$)/i.test(disposition)) throw malformedForm("a part without form-data disposition");
  const { name, filename } = headerParameters(disposition);
  if (!name) throw malformedForm("a part without a name");
  if (filename === undefined) addValue(form.fields, name, content.toString("utf8"));
  else addValue(form.files, name, { filename, type: headers["content-type"] || "application/octet-stream", data: content });
}

/**
 * A multipart/form-data body as `{ fields, files }`: fields by name (text), files by name
 * (`{ filename, type, data }`); null when the request carries no such body. A body that
 * does not follow the format is refused with 400.
 */
export function parseFormBody(raw, contentType = "") {
  if (raw.length === 0 || !/^multipart\/form-data\s*(;|$)/i.test(contentType)) return null;
  const { boundary } = headerParameters(contentType);
  if (!boundary || boundary.length > 70) throw malformedForm("no boundary");
  const delimiter = Buffer.from(`--${boundary}`);
  const next = Buffer.concat([CRLF, delimiter]);
  const form = { fields: Object.create(null), files: Object.create(null) };

  // A preamble before the first delimiter is allowed, and skipped.
  const opensAtStart = raw.subarray(0, delimiter.length).equals(delimiter);
  const preambleEnd = opensAtStart ? 0 : raw.indexOf(next);
  if (preambleEnd === -1) throw malformedForm("no opening boundary");
  let position = opensAtStart ? 0 : preambleEnd + CRLF.length;
  for (;;) {
    position += delimiter.length;
    const after = raw.subarray(position, position + 2).toString("latin1");
    if (after === "--") return form;
    if (after !== "\r\n") throw malformedForm("a boundary not followed by a line end");
    const end = raw.indexOf(next, position);
    if (end === -1) throw malformedForm("no closing boundary");
    // The part from the line end after its boundary: its headers, an empty line, its content.
    const part = raw.subarray(position, end);
    const headersEnd = part.indexOf(HEADERS_END);
    if (headersEnd === -1) throw malformedForm("a part without the end of its headers");
    const headers = partHeaders(part.subarray(CRLF.length, Math.max(headersEnd, CRLF.length)).toString("utf8"));
    addPart(form, headers, part.subarray(headersEnd + HEADERS_END.length));
    position = end + CRLF.length;
  }
}

/** What the request log keeps of a form: the fields, and the files without their data. */
export function formRecord(form) {
  const describe = ({ filename, type, data }) => ({ filename, type, size: data.length });
  const files = Object.fromEntries(
    Object.entries(form.files).map(([name, file]) => [name, Array.isArray(file) ? file.map(describe) : describe(file)]),
  );
  return { fields: { ...form.fields }, files };
}

/**
 * Cross-origin answers for the page, wherever it is served from (the browser, the
 * desktop shell's own scheme): the asking origin is allowed with credentials.
 */
export function corsHeaders(request) {
  const origin = request.headers.origin;
  if (!origin) return {};
  return {
    "Access-Control-Allow-Origin": origin,
    "Access-Control-Allow-Credentials": "true",
    "Access-Control-Expose-Headers": "Content-Disposition",
    Vary: "Origin",
  };
}

export function preflightHeaders(request) {
  return {
    ...corsHeaders(request),
    "Access-Control-Allow-Methods": "GET, POST, PUT, PATCH, DELETE, OPTIONS",
    "Access-Control-Allow-Headers": request.headers["access-control-request-headers"] ?? "",
    "Access-Control-Max-Age": "600",
  };
}

export function sendJson(response, status, body, headers = {}) {
  const text = body === undefined ? "" : JSON.stringify(body);
  response.writeHead(status, {
    ...headers,
    ...(text ? { "Content-Type": "application/json; charset=utf-8" } : {}),
    "Content-Length": Buffer.byteLength(text),
  });
  response.end(text);
}

/** A body of bytes `{type, data}` as it is. */
export function sendBytes(response, status, { type, data }, headers = {}) {
  response.writeHead(status, { ...headers, "Content-Type": type, "Content-Length": data.length });
  response.end(data);
}

/** A route's answer that is no JSON: the text as it is, with its content type. */
export function textAnswer(status, type, text) {
  return { status, raw: { type, data: Buffer.from(text, "utf8") } };
}

/** The bearer token of a request, or null. */
export function bearerToken(headers) {
  const match = /^Bearer (.+)$/.exec(headers.authorization ?? "");
  return match ? match[1] : null;
}
