// The tray icon on the desktop's tray and the window's close rule: the program registers its
// item with the tray, the menu shows its two items, "Sair" ends the program, closing the window
// only hides it, and the tray brings it back.

import { test } from "node:test";
import assert from "node:assert/strict";
import { setTimeout as sleep } from "node:timers/promises";
import { launchApp, makeTestHome, spawnApp, startupTimeoutMs, until } from "./harness/desktop.mjs";
import { startTrayHost } from "./harness/tray_host.mjs";
import { requestClose, shownWindows, windowsTitled } from "./harness/x11.mjs";

const windowTitle = "OXEL";

function homeOn(host) {
  const home = makeTestHome();
  home.env = { ...home.env, ...host.env };
  return home;
}

test("the tray item shows the menu's two items, and Sair ends the program with status 0", async () => {
  const host = await startTrayHost();
  const app = spawnApp(homeOn(host));
  try {
    const { service } = await host.nextItem();
    const item = await host.item(service);
    assert.equal(item.pid, app.child.pid, "the item belongs to the program");
    assert.equal(item.tooltip, "Oxel");
    assert.equal(item.itemIsMenu, false, "a left click is not the menu");
    assert.deepEqual(item.pixmaps, [[512, 512, 512 * 512 * 4]]);

    const menu = await host.menu(service);
    assert.deepEqual(
      menu.map(({ label, enabled }) => ({ label, enabled })),
      [
        { label: "Abrir Oxel", enabled: true },
        { label: "Sair", enabled: true },
      ],
    );
    await host.click(service, menu.find(({ label }) => label === "Sair").id);
    assert.deepEqual(await app.exited, { code: 0, signal: null });
  } finally {
    app.kill();
    host.stop();
  }
});

test("without a tray the program runs on, and registers its item once a tray appears", async () => {
  const host = await startTrayHost({ watcher: false });
  const app = spawnApp(homeOn(host));
  try {
    const windowShown = () => windowsTitled(windowTitle, { visible: true, pid: app.child.pid }).length === 1;
    await until(windowShown, "the window", startupTimeoutMs);
    await sleep(500);
    assert.equal(app.child.exitCode, null, `the program ended: ${app.stderr()}`);

    await host.startWatcher();
    const { service } = await host.nextItem();
    assert.equal((await host.item(service)).pid, app.child.pid);
  } finally {
    app.kill();
    host.stop();
  }
});

test("closing the window hides it with the page alive; a left click or Abrir Oxel shows it, a right click does not", async () => {
  const host = await startTrayHost();
  const app = await launchApp(homeOn(host));
  const visibility = () => app.session.execute("return document.visibilityState");
  let pid;
  const windows = (options = {}) => windowsTitled(windowTitle, { pid, ...options });
  const shown = () => windows({ visible: true }).length === 1;
  const hidden = () => windows({ visible: true }).length === 0;
  const close = async () => {
    const [window] = await until(() => shownWindows(windowTitle, { pid }), "the shown window");
    requestClose(window);
    await until(hidden, "the window to hide");
    await until(async () => (await visibility()) === "hidden", "the page to be hidden");
  };
  try {
    const { service } = await host.nextItem();
    ({ pid } = await host.item(service));
    await close();
    assert.equal(windows().length, 1, "the window still exists");
    const idle = await app.invoke("get_idle_seconds");
    assert.equal(typeof idle.value, "number", `the bridge answers: ${JSON.stringify(idle)}`);

    await host.contextMenu(service);
    await sleep(300);
    assert.ok(hidden(), "a right click leaves the window hidden");

    await host.activate(service);
    await until(shown, "a left click to show the window");
    await until(async () => (await visibility()) === "visible", "the page to be visible");

    await close();
    const menu = await host.menu(service);
    await host.click(service, menu.find(({ label }) => label === "Abrir Oxel").id);
    await until(shown, "Abrir Oxel to show the window");
  } finally {
    await app.quit();
    host.stop();
  }
});
