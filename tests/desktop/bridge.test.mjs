// The command bridge of the real program: answers, argument errors, refusals, payload size.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { launchApp } from "./harness/desktop.mjs";

describe("command bridge", () => {
  let app;
  before(async () => {
    app = await launchApp();
  });
  after(() => app?.quit());

  test("program commands answer their values", async () => {
    const cases = [
      ["set_dock_badge", { label: "●" }, null],
      ["set_dock_badge", { label: "" }, null],
      ["set_dock_badge", { label: null }, null],
      ["set_dock_badge", {}, null],
      ["set_titlebar_color", { r: 28, g: 29, b: 31, dark: true }, null],
      ["open_native_url", { url: "x-nothing-handles-this:hello" }, false],
    ];
    for (const [command, args, value] of cases) {
      assert.deepEqual(await app.invoke(command, args), { value }, `${command} ${JSON.stringify(args)}`);
    }
    const idle = await app.invoke("get_idle_seconds");
    assert.equal(typeof idle.value, "number");
    assert.ok(idle.value >= 0, `idle seconds ${idle.value}`);
  });

  test("a missing or mistyped argument is rejected with the key and the command", async () => {
    const cases = [
      ["set_dock_badge", { label: 3 }, "label"],
      ["set_titlebar_color", { r: 28, g: 29, b: 31 }, "dark"],
      ["open_native_url", { url: null }, "url"],
      ["reveal_in_file_manager", {}, "path"],
    ];
    for (const [command, args, key] of cases) {
      const answer = await app.invoke(command, args);
      assert.match(answer.error ?? "", new RegExp(`\`${key}\`.*\`${command}\``), JSON.stringify(answer));
    }
  });

  test("names that are not commands are rejected as not found", async () => {
    for (const name of ["set_dock_badges", "Set_dock_badge", "Send_chat_notification", "plugin:notification|create_channel", "plugin:nope"]) {
      assert.deepEqual(await app.invoke(name), { error: `command ${name} not found` });
    }
  });

  test("plug-in commands outside the capability set are refused", async () => {
    for (const name of ["plugin:window|close", "plugin:window|set_title", "plugin:fs|read_text_file", "plugin:window-state|filename"]) {
      assert.deepEqual(await app.invoke(name), { error: `command ${name} not allowed by the capability set` });
    }
  });

  test("a 1 MiB payload goes there and back intact", async () => {
    const answer = await app.session.executeAsync(
      `const done = arguments[0];
       const name = "x".repeat(1024 * 1024) + "é";
       window.__OXEL_BRIDGE__.invoke(name, { big: name }).catch((error) => done(error === "command " + name + " not found"));`,
    );
    assert.equal(answer, true);
    // As a string argument and a string answer, with characters JSON text would escape.
    const echoed = await app.session.executeAsync(
      `const done = arguments[0];
       const name = "x".repeat(1024 * 1024) + "é\\u0000\\"\\\\😀";
       window.__OXEL_BRIDGE__.invoke("plugin:path|normalize", { path: name }).then((back) => done(back === name), done);`,
    );
    assert.equal(echoed, true);
  });

  test("an iframe of another origin cannot use the bridge, and the top frame keeps only its one global", async () => {
    const answer = await app.session.executeAsync(
      `const done = arguments[0];
       window.addEventListener("message", (event) => done({ top: typeof window.__OXEL_CALL__, frame: event.data }), { once: true });
       const frame = document.createElement("iframe");
       frame.src = "data:text/html," + encodeURIComponent(\`<script>
         const report = (outcome) => parent.postMessage(outcome, "*");
         const call = window.__OXEL_CALL__;
         if (window.__OXEL_BRIDGE__) report({ bridge: "present" });
         else if (typeof call !== "function") report({ bridge: "absent" });
         else call("guess", "get_idle_seconds", {}, (text) => new TextEncoder().encode(text),
           (value) => report({ answered: value }), (error) => report({ refused: String(error) }));
       <\\/script>\`);
       document.body.appendChild(frame);`,
    );
    assert.equal(answer.top, "undefined", "the bridge script takes the extension's call away");
    assert.deepEqual(answer.frame, { bridge: "absent" });
  });

  test("events sent before a call's answer reach the page before it", async () => {
    const seen = await app.session.executeAsync(
      `const done = arguments[0];
       const seen = [];
       const bridge = window.__OXEL_BRIDGE__;
       const id = bridge.listen("order-test", (event) => seen.push("event " + event.payload));
       const calls = [1, 2, 3].map((n) => bridge.invoke("plugin:event|emit", { event: "order-test", payload: n })
         .then(() => seen.push("answer " + n)));
       Promise.all(calls).then(() => { bridge.unlisten("order-test", id); done(seen); });`,
    );
    assert.deepEqual(seen, ["event 1", "answer 1", "event 2", "answer 2", "event 3", "answer 3"]);
  });

  test("arguments cross as JSON: strings whole, lone surrogates replaced, what JSON leaves out absent", async () => {
    const answer = await app.session.executeAsync(
      `const done = arguments[0];
       const bridge = window.__OXEL_BRIDGE__;
       (async () => {
         const rid = await bridge.invoke("plugin:store|load", { path: "bridge-args.json" });
         const value = { n: 1.5, list: [1, "x", null, undefined], when: new Date(0), skipped: undefined };
         await bridge.invoke("plugin:store|set", { rid, key: "k", value, unread: () => 1 });
         const back = await bridge.invoke("plugin:store|get", { rid, key: "k" });
         const lone = await bridge.invoke("plugin:path|normalize", { path: "a\\uD800b" });
         const missing = await bridge.invoke("plugin:store|set", { rid, key: "f", value: () => 1 }).catch((error) => error);
         done({ back, lone, missing });
       })().catch((error) => done({ error: String(error) }));`,
    );
    assert.deepEqual(answer.back, { n: 1.5, list: [1, "x", null, null], when: "1970-01-01T00:00:00.000Z" });
    assert.equal(answer.lone, "a\uFFFDb");
    assert.match(answer.missing, /missing required key value/);
  });

  test("the opener launches the desktop's handler without waiting for it", async () => {
    assert.deepEqual(await app.invoke("open_native_url", { url: "x-oxel-test:hello" }), { value: true });
    for (let i = 0; i < 50 && app.testHome.opened().length === 0; i++) await new Promise((r) => setTimeout(r, 50));
    assert.deepEqual(app.testHome.opened(), ["x-oxel-test:hello"]);
  });
});
