// The navigation guard in the real program: the top frame stays on the application with its bridge
// working, and each refusal is logged and sends no request, while frames inside the page (an
// embedded checkout, an empty frame, a srcdoc) load.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { once } from "node:events";
import { launchApp, startupTimeoutMs, until } from "./harness/desktop.mjs";

const blocked = (url) => `[app_lib][WARN] [nav-guard] navegação bloqueada: ${url}`;

// A loopback port nothing listens on.
async function closedPort() {
  const server = createServer().listen(0, "127.0.0.1");
  await once(server, "listening");
  const { port } = server.address();
  server.close();
  await once(server, "close");
  return port;
}

describe("navigation guard", () => {
  let app;
  let outside;
  let outsideOrigin;
  let unreachableOrigin;
  const requested = [];
  const log = () => (existsSync(app.testHome.logFile) ? readFileSync(app.testHome.logFile, "utf8") : "");

  before(async () => {
    outside = createServer((request, response) => {
      requested.push(request.url);
      response.writeHead(200, { "content-type": "text/html" });
      response.end(`<script>parent.postMessage("loaded " + location.pathname, "*")</script>outside`);
    });
    outside.listen(0, "127.0.0.1");
    await once(outside, "listening");
    outsideOrigin = `http://127.0.0.1:${outside.address().port}`;
    // A host name that resolves on this machine alone, with nobody answering.
    unreachableOrigin = `https://localhost:${await closedPort()}`;
    app = await launchApp();
  });
  after(async () => {
    await app?.quit();
    outside?.close();
  });

  // The page still answers calls and still gets the shell's events.
  async function assertBridgeWorks() {
    const idle = await app.invoke("get_idle_seconds");
    assert.equal(typeof idle.value, "number", JSON.stringify(idle));
    const payload = await app.session.executeAsync(
      `const done = arguments[0];
       const id = window.__OXEL_BRIDGE__.listen("navigation-test", (event) => {
         window.__OXEL_BRIDGE__.unlisten("navigation-test", id);
         done(event.payload);
       });
       window.__OXEL_BRIDGE__.invoke("plugin:event|emit", { event: "navigation-test", payload: "still here" });`,
    );
    assert.equal(payload, "still here");
  }

  test("frames inside the page load: another origin's, an empty one and a srcdoc", async () => {
    const answer = await app.session.executeAsync(
      `const [src, done] = arguments;
       const loaded = (frame) => new Promise((resolve) => frame.addEventListener("load", resolve, { once: true }));
       const message = new Promise((resolve) => window.addEventListener("message", (event) => resolve(event.data), { once: true }));
       const outside = document.createElement("iframe");
       outside.src = src;
       const empty = document.createElement("iframe");
       empty.src = "about:blank";
       const inline = document.createElement("iframe");
       inline.srcdoc = "<p>inline</p>";
       const frames = [empty, inline];
       const ready = frames.map(loaded);
       for (const frame of [outside, ...frames]) document.body.appendChild(frame);
       Promise.all([message, ...ready]).then(([posted]) => {
         empty.contentDocument.body.textContent = "written";
         done([posted, ...frames.map((frame) => frame.contentDocument.body.textContent)]);
       });`,
      [`${outsideOrigin}/checkout`],
    );
    assert.deepEqual(answer, ["loaded /checkout", "written", "inline"]);
    assert.ok(requested.includes("/checkout"), `requests: ${requested}`);
    assert.doesNotMatch(log(), /nav-guard.*(checkout|srcdoc)/);
  });

  test("the top frame stays on the application and sends nothing", async () => {
    // A signed-out start settles on the sign-in page first, loaded whole: a refusal must
    // leave the page as it was, so it has to be finished before the first one. That includes
    // its lazily loaded module, in once the form is drawn: the engine stops the page's loads
    // when the top frame starts a navigation, and a module stopped so makes the page reload.
    const start = await until(async () => {
      const url = await app.session.url();
      const loaded = await app.session.execute(
        "return document.readyState === 'complete' && !!document.querySelector('#login-email')",
      );
      return url === "oxapp://localhost/login" && loaded && url;
    }, "the sign-in page", startupTimeoutMs);
    const cases = [`${outsideOrigin}/away`, `${unreachableOrigin}/x`, "data:text/html,<p>elsewhere</p>", "about:blank"];
    for (const url of cases) {
      // The engine can drop a navigation asked for while the page is still busy starting:
      // ask again each second until the guard answers.
      // The empty frame's refusal is logged already: wait for one more line.
      const refusals = () => log().split("\n").filter((line) => line.endsWith(blocked(url))).length;
      const before = refusals();
      let asked = 0;
      await until(async () => {
        if (Date.now() - asked >= 1000) {
          asked = Date.now();
          await app.session.execute("location.href = arguments[0]", [url]);
        }
        return refusals() > before;
      }, `the refusal of ${url} in the log`);
      assert.equal(await app.session.url(), start, url);
      assert.equal(await app.session.execute("return document.readyState"), "complete", url);
      await assertBridgeWorks();
    }
    assert.ok(!requested.includes("/away"), `requests: ${requested}`);
  });

  test("a link to a new window that the page does not take over is refused", async () => {
    const url = `${outsideOrigin}/popup`;
    await app.session.execute(
      `const link = document.createElement("a");
       link.id = "new-window-link";
       link.href = arguments[0];
       link.target = "_blank";
       link.dataset.noIntercept = "";
       link.textContent = "open";
       link.style = "position: fixed; top: 0; left: 0; z-index: 100000";
       document.body.appendChild(link);`,
      [url],
    );
    // A click of the user's: a scripted one would not open a window at all.
    const element = await app.session.command("POST", "/element", { using: "css selector", value: "#new-window-link" });
    await app.session.command("POST", `/element/${Object.values(element)[0]}/click`, {});
    await until(() => log().includes(blocked(url)), "the refusal in the log");
    assert.ok(!requested.includes("/popup"), `requests: ${requested}`);
  });
});
