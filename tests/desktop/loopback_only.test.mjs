// A start and a sign-in of the program built for the stand-in ask nothing outside this machine:
// what the page loads and fetches is on loopback or the program's own scheme, the update checks
// (at start and at the sign-in) reach the test's stand-in, which answers no update, and
// nothing goes through the proxy the environment names for other hosts (a recorder here).
// Runs app-page-test, whose page and update server are this test's own stand-in service.

import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { startService } from "../service/server.mjs";
import { launchApp, makeTestHome, pageTestBinary, until } from "./harness/desktop.mjs";

const skip = existsSync(pageTestBinary) ? false : `no ${pageTestBinary}: build with OXEL_DESKTOP_TEST_PROGRAMS=ON`;

const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const NO_UPDATE = "[useDesktopUpdate] check() retornou null (sem update)";
const CHECK_FAILED = "[useDesktopUpdate] erro no checkAndDownload";
// The page's own work (a first start, the first drawing of a signed-in page) on a busy machine.
const pageTimeoutMs = 60_000;

// A proxy that refuses every request and keeps the host each one asked for.
function startProxyRecorder() {
  const asked = [];
  const server = createServer((request, response) => {
    asked.push(request.headers.host ?? request.url);
    response.writeHead(502).end();
  });
  server.on("connect", (request, socket) => {
    asked.push(request.url);
    socket.end("HTTP/1.1 502 Bad Gateway\r\n\r\n");
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () =>
      resolve({ asked, url: `http://127.0.0.1:${server.address().port}`, close: () => new Promise((done) => server.close(done)) }),
    );
  });
}

const onThisMachine = (address) => {
  const url = new URL(address);
  return url.protocol === "oxapp:" || ["127.0.0.1", "localhost", "[::1]"].includes(url.hostname);
};

let service;
let proxy;
let app;

before(async () => {
  if (skip) return;
  service = await startService();
  proxy = await startProxyRecorder();
  const testHome = makeTestHome();
  Object.assign(testHome.env, {
    OXEL_TEST_SERVICE_PORT: String(service.apiPort),
    http_proxy: proxy.url,
    https_proxy: proxy.url,
    all_proxy: proxy.url,
    no_proxy: "127.0.0.1,localhost",
  });
  app = await launchApp(testHome, { binary: pageTestBinary });
});

after(async () => {
  await app?.quit();
  await proxy?.close();
  await service?.close();
});

test("a start and a sign-in ask nothing outside this machine", { skip, timeout: 240_000 }, async () => {
  const page = (script, args) => app.session.execute(script, args);
  const log = () => (existsSync(app.testHome.logFile) ? readFileSync(app.testHome.logFile, "utf8") : "");
  const updateChecks = () => service.state.requests.filter((request) => request.path.startsWith("/desktop/updates/"));
  const waitFor = (check, what) =>
    until(check, what, pageTimeoutMs).catch(async (error) => {
      const shown = await page("return location.href");
      throw new Error(`${error.message}; the page: ${shown}; update checks: ${updateChecks().length}\n${log().slice(-3000)}`);
    });
  const noUpdateLines = () => log().split("\n").filter((line) => line.includes(NO_UPDATE)).length;
  // Every address the page loaded or fetched so far; the buffer keeps them all from here on.
  const pageRequests = () => page("return performance.getEntriesByType('resource').map((entry) => entry.name)");
  await page("performance.setResourceTimingBufferSize(100000)");

  await waitFor(() => page("return location.pathname === '/login' && !!document.querySelector('#login-email')"), "the sign-in form");
  await waitFor(() => updateChecks().length === 1 && noUpdateLines() === 1, "the start's update check, answered");
  const beforeSignIn = await pageRequests();

  await page(
    `const [email, password] = arguments;
     const type = (selector, value) => {
       const input = document.querySelector(selector);
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, value);
       input.dispatchEvent(new Event("input", { bubbles: true }));
     };
     type("#login-email", email);
     type("#login-password", password);
     document.querySelector("form button[type=submit]").click();`,
    ["ana@example.com", "senha-de-teste"],
  );
  await waitFor(() => page("return location.pathname.startsWith(arguments[0])", [`/c/${ACME}`]), "the enterprise page after the sign-in");
  await waitFor(() => updateChecks().length === 2 && noUpdateLines() === 2, "the signed-in page's update check, answered");
  // What the signed-in page asks in its first moments: its sidebar's lists and the presence.
  await waitFor(
    () => service.state.requests.some((request) => request.path.startsWith("/presence/")),
    "the signed-in page's presence heartbeat",
  );

  const requests = [...new Set([...beforeSignIn, ...(await pageRequests())])];
  assert.ok(requests.some((address) => address.startsWith(`http://127.0.0.1:${service.apiPort}/api/`)), "the page asked the stand-in");
  assert.deepEqual(requests.filter((address) => !onThisMachine(address)), [], "the page asks only this machine");
  for (const check of updateChecks()) assert.match(check.path, /^\/desktop\/updates\/linux-[\w]+\/\d+\.\d+\.\d+$/);
  assert.deepEqual(proxy.asked, [], "nothing asked another host through the environment's proxy");
  assert.doesNotMatch(log(), new RegExp(CHECK_FAILED.replace(/[[\]]/g, "\\$&")));
});
