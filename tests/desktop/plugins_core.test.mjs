// The shell's plug-ins in the real program: deep links at start-up, from a second launch and
// through the desktop entry; the system opener; window commands; the page's log records; the
// notification plug-in on a test notification server; the window's geometry across a restart.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFile, execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { promisify } from "node:util";
import { appBinary, bundleIdentifier, launchApp, makeTestHome, spawnApp, until } from "./harness/desktop.mjs";
import { startNotificationServer } from "./harness/notification_server.mjs";
import { startSessionBus } from "./harness/session_bus.mjs";
import { requestClose, shownWindows, windowsTitled } from "./harness/x11.mjs";

const startupLink = "oxel://app/c/5f1c/e/7b2a/k?from=start";
// The entry beside the built program, as make run installs it.
const desktopEntry = join(dirname(appBinary), `${bundleIdentifier}.desktop`);
const installEntry = new URL("../../tools/install-desktop-entry.sh", import.meta.url).pathname;
const run = promisify(execFile);

describe("shell plug-ins", () => {
  let bus;
  let notifications;
  let home;
  let app;

  // The link lists the page's listener received so far.
  const deepLinks = () => app.session.execute("return window.__deepLinks");
  const linksArrived = (count) =>
    until(async () => {
      const lists = await deepLinks();
      return lists.length >= count && lists;
    }, `${count} deep-link event(s)`);

  before(async () => {
    bus = await startSessionBus();
    notifications = await startNotificationServer(bus);
    home = makeTestHome();
    home.env = { ...home.env, ...bus.env };
    app = await launchApp(home, { args: [startupLink] });
    await app.session.execute(
      `window.__deepLinks = [];
       window.__OXEL_BRIDGE__.listen("deep-link://new-url", (event) => window.__deepLinks.push(event.payload));`,
    );
  });
  after(async () => {
    try {
      await app?.quit();
    } finally {
      await notifications?.stop();
      bus?.stop();
    }
  });

  test("get_current answers the link the program was started with", async () => {
    assert.deepEqual(await app.invoke("plugin:deep-link|get_current"), { value: [startupLink] });
  });

  test("a second launch hands its links to the page and ends", async () => {
    const secondHome = makeTestHome();
    secondHome.env = { ...secondHome.env, ...bus.env, OXEL_INSTANCE_DIR: home.home };
    const second = spawnApp(secondHome, ["--flag", "oxel://app/c/9/chat/3/messages", "https://example.com"]);
    assert.deepEqual(await second.exited, { code: 0, signal: null }, second.stderr());
    assert.deepEqual(await linksArrived(1), [["oxel://app/c/9/chat/3/messages"]]);

    const plain = spawnApp(secondHome, ["--flag"]);
    assert.deepEqual(await plain.exited, { code: 0, signal: null }, plain.stderr());
    assert.equal((await deepLinks()).length, 1, "a launch without links emitted an event");
  });

  test("the desktop entry opens links of the scheme with the running program", { skip: !existsSync(desktopEntry) }, async () => {
    const before = (await deepLinks()).length;
    const env = { ...process.env, ...home.env };
    await run(installEntry, [dirname(desktopEntry)], { env });
    await run("gio", ["open", "oxel://app/auth/callback?code=X&state=Y"], { env });
    const lists = await linksArrived(before + 1);
    assert.deepEqual(lists.at(-1), ["oxel://app/auth/callback?code=X&state=Y"]);
  });

  test("plugin:shell|open hands what the pattern allows to the desktop's handlers", async () => {
    for (const target of ["https://example.com/docs?page=1", "mailto:ana@example.com"]) {
      assert.deepEqual(await app.invoke("plugin:shell|open", { path: target }), { value: null }, target);
    }
    const refused = await app.invoke("plugin:shell|open", { path: "ftp://files.example.com/x" });
    assert.match(refused.error ?? "", /not allowed to open ftp:\/\/files\.example\.com\/x/);
    assert.deepEqual(
      await until(() => home.opened().length >= 2 && home.opened(), "two openings"),
      ["https://example.com/docs?page=1", "mailto:ana@example.com"],
    );
  });

  test("window commands bring the hidden window forward and report its state", async () => {
    const [window] = await until(() => shownWindows("OXEL"), "the window");
    requestClose(window);
    await until(async () => (await app.invoke("plugin:window|is_visible")).value === false, "the window to hide");
    for (const command of ["unminimize", "show", "set_focus"]) {
      assert.deepEqual(await app.invoke(`plugin:window|${command}`), { value: null }, command);
    }
    assert.deepEqual(await app.invoke("plugin:window|is_visible"), { value: true });
    assert.deepEqual(windowsTitled("OXEL", { visible: true }), [window]);
    assert.deepEqual(await app.invoke("plugin:window|title"), { value: "OXEL" });
    assert.deepEqual(await app.invoke("plugin:window|request_user_attention", { value: 2 }), { value: null });
    assert.deepEqual(await app.invoke("plugin:window|get_all_windows"), { value: ["main"] });
    assert.deepEqual(await app.invoke("plugin:app|name"), { value: "Oxel" });
  });

  test("the page's log records reach the log file with the web view's target", async () => {
    assert.deepEqual(await app.invoke("plugin:log|log", { level: 3, message: "from the page" }), { value: null });
    assert.deepEqual(await app.invoke("plugin:log|log", { level: 2, message: "page debug" }), { value: null });
    const text = readFileSync(home.logFile, "utf8");
    assert.match(text, /\]\[webview\]\[INFO\] from the page\n/);
    assert.doesNotMatch(text, /page debug/);
  });

  test("the notification plug-in posts to the desktop's server and removes its own", async () => {
    const from = notifications.records.length;
    const options = { id: 42, title: "Nova tarefa", body: "Revisar contrato" };
    assert.deepEqual(await app.invoke("plugin:notification|is_permission_granted"), { value: true });
    assert.deepEqual(await app.invoke("plugin:notification|notify", { options }), { value: null });
    const posted = await notifications.next((r) => r.method === "Notify", "the plug-in's notification", { from });
    assert.equal(posted.summary, "Nova tarefa");
    assert.equal(posted.body, "Revisar contrato");
    assert.deepEqual(await app.invoke("plugin:notification|get_active"), { value: [{ id: 42, title: options.title, body: options.body }] });
    assert.deepEqual(await app.invoke("plugin:notification|remove_active", { notifications: [{ id: 42 }] }), { value: null });
    await notifications.next((r) => r.method === "CloseNotification" && r.id === posted.id, "the removal", { from });
  });

  test("the window's geometry comes back after a restart", async () => {
    const geometry = async () => ({
      size: (await app.invoke("plugin:window|inner_size")).value,
      position: (await app.invoke("plugin:window|outer_position")).value,
    });
    const initial = await geometry();
    const [window] = await until(() => shownWindows("OXEL"), "the window");
    execFileSync("xdotool", ["windowsize", window, "900", "640", "windowmove", window, "120", "90"]);
    const moved = await until(async () => {
      const now = await geometry();
      return now.position.x !== initial.position.x && now.size.width !== initial.size.width && now;
    }, "the moved and resized window");

    await app.quit();
    app = await launchApp(home);
    const restored = await until(async () => {
      const now = await geometry();
      return now.position.x !== initial.position.x && now;
    }, "the restored position");
    assert.deepEqual(restored, moved);
  });
});
