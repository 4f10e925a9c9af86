// The shell around the page: the badge on the session bus, the title-bar colour, storage that
// survives a restart, and the application menu's accelerators.

import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { appBinary, launchApp, makeTestHome, startupTimeoutMs, until } from "./harness/desktop.mjs";
import { shownWindows } from "./harness/x11.mjs";

// The colour of one pixel of the screen, as "#rrggbb".
function screenPixel(x, y) {
  const text = execFileSync("import", ["-window", "root", "-crop", `1x1+${x}+${y}`, "txt:-"], { encoding: "utf8" });
  const [, ...channels] = text.match(/srgba?\((\d+),(\d+),(\d+)/);
  return "#" + channels.map((c) => Number(c).toString(16).padStart(2, "0")).join("").toUpperCase();
}

test("the dock badge is published as the launcher entry's count", async () => {
  const home = makeTestHome();
  const monitorLog = join(home.home, "monitor.log");
  const monitor = spawn("sh", ["-c", `exec dbus-monitor --session "interface='com.canonical.Unity.LauncherEntry'" > ${monitorLog}`]);
  const app = await launchApp(home);
  try {
    assert.deepEqual(await app.invoke("set_dock_badge", { label: "7" }), { value: null });
    assert.deepEqual(await app.invoke("set_dock_badge", {}), { value: null });
    // The page publishes its own badge too (none while signed out): start from the one shown.
    const [shown, cleared] = await until(() => {
      const updates = readFileSync(monitorLog, "utf8").split("member=Update").slice(1);
      const first = updates.findIndex((update) => /"count"\s+variant\s+int64 7/.test(update));
      return first >= 0 && updates.length > first + 1 && updates.slice(first);
    }, "the badge shown, then cleared");
    assert.match(shown, /"count-visible"\s+variant\s+boolean true/);
    assert.match(cleared, /"count-visible"\s+variant\s+boolean false/);
  } finally {
    monitor.kill();
    await app.quit();
  }
});

test("the title bar starts purple and takes the page's colour", async () => {
  const app = await launchApp();
  try {
    const titleBar = [540, 20];
    await until(() => screenPixel(...titleBar) === "#5A1880", "the purple title bar");
    // The page sends its own colour while it starts: ask again until ours shows.
    await until(async () => {
      assert.deepEqual(await app.invoke("set_titlebar_color", { r: 28, g: 29, b: 31, dark: true }), { value: null });
      return screenPixel(...titleBar) === "#1C1D1F";
    }, "the near-black title bar");
  } finally {
    await app.quit();
  }
});

test("local storage and IndexedDB survive a restart", async () => {
  const home = makeTestHome();
  const first = await launchApp(home);
  await first.session.executeAsync(`
    const done = arguments[0];
    localStorage.setItem("oxel:probe", "kept");
    const open = indexedDB.open("probe", 1);
    open.onupgradeneeded = () => open.result.createObjectStore("things");
    open.onsuccess = () => {
      const transaction = open.result.transaction("things", "readwrite");
      transaction.objectStore("things").put("stored", "key");
      transaction.oncomplete = () => { open.result.close(); done(); };
    };`);
  await first.quit();

  const second = await launchApp(home);
  try {
    const found = await second.session.executeAsync(`
      const done = arguments[0];
      const open = indexedDB.open("probe", 1);
      open.onsuccess = () => {
        const read = open.result.transaction("things").objectStore("things").get("key");
        read.onsuccess = () => done([localStorage.getItem("oxel:probe"), read.result]);
      };`);
    assert.deepEqual(found, ["kept", "stored"]);
  } finally {
    await second.quit();
  }
});

test("Quit from the application menu ends the process with status 0", async () => {
  const home = makeTestHome();
  const app = spawn(appBinary, [], { env: { ...process.env, ...home.env }, stdio: "ignore" });
  const exited = new Promise((done) => app.once("exit", (code, signal) => done({ code, signal })));
  try {
    const [window] = await until(() => shownWindows("OXEL", { pid: app.pid }), "the window", startupTimeoutMs);
    // No window manager gives the window focus, and GTK takes keys only a moment after
    // focusing: the shortcut goes again while the program runs.
    const ended = await until(async () => {
      try {
        execFileSync("xdotool", ["windowfocus", "--sync", window, "key", "ctrl+q"]);
      } catch {
        // the window went meanwhile
      }
      return Promise.race([exited, sleep(500)]);
    }, "the program to end", startupTimeoutMs);
    assert.deepEqual(ended, { code: 0, signal: null });
  } finally {
    if (app.exitCode === null && app.signalCode === null) app.kill();
  }
});
