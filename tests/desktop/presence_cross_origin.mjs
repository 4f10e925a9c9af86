// The presence responder seen from a browser: a page of another origin in headless Chromium
// fetches the probe address, as the service's web application does, and reads the reply.
// Run by CTest (presence.CrossOriginFetch) with OXEL_PRESENCE_SERVER naming the helper that
// serves the responder on a free port; needs no display.

import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { once } from "node:events";

const chromium = process.env.OXEL_E2E_CHROMIUM ?? "/usr/bin/chromium";

async function startResponder() {
  const server = spawn(process.env.OXEL_PRESENCE_SERVER, [], { stdio: ["ignore", "pipe", "inherit"] });
  const [line] = await once(server.stdout, "data");
  return { server, port: Number(String(line).trim()) };
}

function probePage(presencePort) {
  return `<!doctype html><script>
    const report = (outcome) => fetch("/result", { method: "POST", body: JSON.stringify(outcome) });
    fetch("http://127.0.0.1:${presencePort}/ping", { signal: AbortSignal.timeout(5000) })
      .then(async (response) => report({
        origin: location.origin,
        status: response.status,
        body: await response.text(),
      }))
      .catch((error) => report({ origin: location.origin, error: String(error) }));
  </script>`;
}

test("a page of another origin reads the presence reply", async () => {
  const { server: responder, port: presencePort } = await startResponder();
  let deliver;
  const outcome = new Promise((resolve) => (deliver = resolve));
  const pages = createServer((request, response) => {
    if (request.url === "/result") {
      let body = "";
      request.on("data", (chunk) => (body += chunk));
      request.on("end", () => {
        response.end();
        deliver(JSON.parse(body));
      });
      return;
    }
    response.writeHead(200, { "content-type": "text/html" });
    response.end(probePage(presencePort));
  });
  pages.listen(0, "127.0.0.1");
  await once(pages, "listening");

  const profile = mkdtempSync(join(tmpdir(), "oxel-chromium-"));
  const browser = spawn(
    chromium,
    [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      `--user-data-dir=${profile}`,
      // "localhost" is another origin than the responder's "127.0.0.1".
      `http://localhost:${pages.address().port}/`,
    ],
    // A group of its own, so that its helper processes end with it.
    { stdio: "ignore", detached: true },
  );
  try {
    // Without the reply's "Access-Control-Allow-Origin: *" the fetch would be refused.
    const timeout = new Promise((_, fail) => setTimeout(() => fail(new Error("the page never reported")), 60_000).unref());
    const result = await Promise.race([outcome, timeout]);
    assert.deepEqual(result, {
      origin: `http://localhost:${pages.address().port}`,
      status: 200,
      body: "ok",
    });
  } finally {
    const browserGone = once(browser, "exit");
    process.kill(-browser.pid, "SIGKILL");
    responder.kill();
    pages.close();
    await browserGone;
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
});
