// A second launch of the program hands over to the running one and ends with status 0 before
// it sets anything up; the running one brings its hidden window forward.

import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readdirSync } from "node:fs";
import { dirname } from "node:path";
import { launchApp, makeTestHome, spawnApp, until } from "./harness/desktop.mjs";
import { startTrayHost } from "./harness/tray_host.mjs";
import { requestClose, windowsTitled } from "./harness/x11.mjs";

const windowTitle = "OXEL";

test("a second launch with arguments exits 0 and brings the window forward", async () => {
  const host = await startTrayHost();
  const home = makeTestHome();
  home.env = { ...home.env, ...host.env };
  const app = await launchApp(home);
  const visibility = () => app.session.execute("return document.visibilityState");
  try {
    await host.nextItem();
    const [window] = await until(() => windowsTitled(windowTitle, { visible: true }), "the window");
    requestClose(window);
    await until(async () => (await visibility()) === "hidden", "the page to be hidden");

    // A home of its own for the second launch, sharing only the instance directory and the
    // bus: whatever it set up before handing over would show there.
    const secondHome = makeTestHome();
    secondHome.env = { ...secondHome.env, ...host.env, OXEL_INSTANCE_DIR: home.home };
    const second = spawnApp(secondHome, ["--extra-argument", "oxel://open/chat/1"]);
    assert.deepEqual(await second.exited, { code: 0, signal: null }, second.stderr());

    await until(async () => (await visibility()) === "visible", "the page to be visible again");
    assert.deepEqual(windowsTitled(windowTitle, { visible: true }), [window], "one window, shown");
    assert.equal(existsSync(secondHome.logFile), false, "the second launch opened a log file");
    assert.deepEqual(readdirSync(secondHome.env.XDG_DATA_HOME), ["applications"], "the second launch made a web view");
    if (existsSync(home.logFile)) assert.deepEqual(readdirSync(dirname(home.logFile)), ["Oxel.log"]);
    await assert.rejects(host.nextItem(1000), "the second launch registered a tray item");
  } finally {
    await app.quit();
    host.stop();
  }
});

test("once the instance has ended, the next launch becomes the instance", async () => {
  const home = makeTestHome();
  const first = await launchApp(home);
  await first.quit();
  const next = await launchApp(home);
  try {
    assert.equal(await next.session.execute("return document.readyState"), "complete");
  } finally {
    await next.quit();
  }
});
