// The updater plug-in in the real program: registered, admitted by the capability set, and
// answering from its own state (nothing here reaches the network).

import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { launchApp } from "./harness/desktop.mjs";

let app;
before(async () => {
  app = await launchApp();
});
after(() => app?.quit());

test("the updater answers its commands before any check", async () => {
  assert.deepEqual(await app.invoke("plugin:updater|download", { onEvent: "update-progress" }), {
    error: "there is no update to download: check for one first",
  });
  assert.deepEqual(await app.invoke("plugin:updater|install"), { error: "no update has been downloaded" });
  assert.deepEqual(await app.invoke("plugin:updater|check", { headers: { "X-Oxel-Install-Id": "a\r\nb: c" } }), {
    error:
      "invalid argument `headers` for command `plugin:updater|check`: expected an object of header names and texts",
  });
});
