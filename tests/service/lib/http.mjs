// Request and answer helpers shared by the stand-in's routes.

const MAX_BODY_BYTES = 1024 * 1024;

export class HttpError extends Error {
  constructor(status, body) {
    super(typeof body?.message === "string" ? body.message : `HTTP ${status}`);
    this.status = status;
    this.body = body;
  }
}

export function readBody(request) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    request.on("data", (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        reject(new HttpError(413, { message: "Body too large" }));
        request.destroy();
        return;
      }
      chunks.push(chunk);
    });
    request.on("end", () => resolve(Buffer.concat(chunks)));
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

/** The bearer token of a request, or null. */
export function bearerToken(headers) {
  const match = /^Bearer (.+)$/.exec(headers.authorization ?? "");
  return match ? match[1] : null;
}
