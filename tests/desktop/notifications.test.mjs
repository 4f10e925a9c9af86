// Chat notifications of the real program on a session bus of the test's own, with a test
// notification server on it: posting, a click that reaches the page, replacement and removal,
// the permission, and the notification sound.

import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { bundleIdentifier, launchApp, makeTestHome, startupTimeoutMs, until } from "./harness/desktop.mjs";
import { startNotificationServer } from "./harness/notification_server.mjs";
import { startSessionBus } from "./harness/session_bus.mjs";
import { requestClose, shownWindows } from "./harness/x11.mjs";

const clip = readFileSync(new URL("../../web/public/SFX/quillon-new-notification-3-398649.mp3", import.meta.url));

// The program on its own bus, with a notification server there unless `server` is false.
async function start({ server = true, env = {} } = {}) {
  const bus = await startSessionBus();
  const notifications = server ? await startNotificationServer(bus) : null;
  const home = makeTestHome();
  home.env = { ...home.env, ...bus.env, ...env };
  const app = await launchApp(home);
  await app.session.execute(
    `window.__clicked = [];
     window.__OXEL_BRIDGE__.listen("chat-notification-clicked", (event) => window.__clicked.push(event.payload));`,
  );
  return {
    app,
    notifications,
    home,
    clicked: () => app.session.execute("return window.__clicked"),
    // The routes clicked so far, once there is one.
    firstClicks: () =>
      until(async () => {
        const routes = await app.session.execute("return window.__clicked");
        return routes.length > 0 && routes;
      }, "a click event"),
    post: (args) => app.invoke("send_chat_notification", { title: "Ana", body: "Oi", threadId: "", ...args }),
    async stop() {
      try {
        await app.quit();
      } finally {
        await notifications?.stop();
        bus.stop();
      }
    },
  };
}

const log = (home) => readFileSync(home.logFile, "utf8");

test("a notification posted by the page is clicked and the page receives its route", async () => {
  const run = await start();
  try {
    const route = "/c/acme/chat/7?jumpTo=42";
    assert.deepEqual(
      await run.post({ body: "if a < b & c", route, identifier: "oxel-1718000000000-k3j9x2", threadId: "7" }),
      { value: true },
    );
    const posted = await run.notifications.next((r) => r.method === "Notify", "notification");
    assert.equal(posted.app_name, "Oxel");
    assert.equal(posted.summary, "Ana");
    assert.equal(posted.body, "if a &lt; b &amp; c", "the server reads markup, so the text is escaped");
    assert.equal(posted.replaces_id, 0);
    assert.deepEqual(posted.actions.slice(0, 1), ["default"]);
    assert.deepEqual(posted.hints, { "desktop-entry": bundleIdentifier, "suppress-sound": true, "x-oxel-thread-id": "7" });

    run.notifications.invoke(posted.id);
    assert.deepEqual(await run.firstClicks(), [route]);
    assert.match(log(run.home), /\[app_lib::notifications::chat_notifications\]\[INFO\] \[OxelNotif\] click → emitting route \/c\/acme\/chat\/7\?jumpTo=42\n/);
  } finally {
    await run.stop();
  }
});

// Xvfb runs no window manager, so the window is hidden by closing it rather than minimised.
test("a click on a notification brings the hidden window forward and the page follows its route", async () => {
  const run = await start();
  try {
    const isVisible = async () => (await run.app.invoke("plugin:window|is_visible")).value;
    const [window] = await until(() => shownWindows("OXEL"), "the window");
    // The page listens for clicks once it has mounted; the sign-in form shows it has.
    await until(() => run.app.session.execute("return !!document.querySelector('#login-email')"), "the sign-in form", startupTimeoutMs);
    requestClose(window);
    await until(async () => (await isVisible()) === false, "the window to hide");

    const route = "/c/acme/chat/7";
    assert.deepEqual(await run.post({ route, identifier: "oxel-1718000000000-r0ute1", threadId: "7" }), { value: true });
    const posted = await run.notifications.next((r) => r.method === "Notify", "notification");
    run.notifications.invoke(posted.id);

    await until(isVisible, "the window to come forward");
    // Signed out, the route guard sends the route on to the sign-in page.
    const address = await until(async () => {
      const shown = await run.app.session.execute("return location.pathname + location.search");
      return shown.startsWith("/login?") && shown;
    }, "the sign-in page with the route");
    assert.equal(new URLSearchParams(address.slice("/login".length)).get("redirect"), route);
  } finally {
    await run.stop();
  }
});

test("a repeated identifier replaces its notification and removal closes only what is still shown", async () => {
  const run = await start();
  const { notifications } = run;
  const nextNotify = async (identifier) => {
    const from = notifications.records.length;
    assert.deepEqual(await run.post({ route: `/c/acme/${identifier}`, identifier }), { value: true });
    return notifications.next((r) => r.method === "Notify", `post of ${identifier}`, { from });
  };
  try {
    const first = await nextNotify("notif:1");
    const again = await nextNotify("notif:1");
    assert.equal(again.replaces_id, first.id);
    assert.equal(again.id, first.id);
    const second = await nextNotify("notif:2");
    const dismissed = await nextNotify("notif:3");
    notifications.close(dismissed.id, 2);
    await notifications.next((r) => r.signal === "NotificationClosed", "dismissal");

    const from = notifications.records.length;
    assert.deepEqual(
      await run.app.invoke("remove_delivered_notifications", { identifiers: ["notif:1", "notif:3", "notif:404", "notif:1"] }),
      { value: null },
    );
    // The centre works in order: once the next post arrives, the removal is done.
    const marker = await nextNotify("notif:4");
    const closed = notifications.records.slice(from).filter((r) => r.method === "CloseNotification");
    assert.deepEqual(closed.map((r) => r.id), [first.id]);
    assert.notEqual(marker.id, first.id);

    // Clicks on what was closed, and a click signal from anyone but the server, reach nothing.
    notifications.invoke(first.id);
    notifications.invoke(dismissed.id);
    await notifications.forgeAction(second.id);
    notifications.invoke(second.id);
    assert.deepEqual(await run.firstClicks(), ["/c/acme/notif:2"]);
    await sleep(200);
    assert.deepEqual(await run.clicked(), ["/c/acme/notif:2"]);
  } finally {
    await run.stop();
  }
});

test("the permission follows whether a notification server answers", async () => {
  const run = await start();
  try {
    assert.deepEqual(await run.app.invoke("notification_permission_status"), { value: "granted" });
    assert.deepEqual(await run.app.invoke("request_native_notification_permission"), { value: true });

    // The asynchronous answer waits for the server; a synchronous call made after it does not.
    run.notifications.delayServerInformation(400);
    const order = await run.app.session.executeAsync(
      `const done = arguments[0];
       const bridge = window.__OXEL_BRIDGE__;
       const order = [];
       Promise.all([
         bridge.invoke("notification_permission_status", {}).then((value) => order.push(["status", value])),
         bridge.invoke("get_idle_seconds", {}).then((value) => order.push(["idle", typeof value])),
       ]).then(() => done(order));`,
    );
    assert.deepEqual(order, [["idle", "number"], ["status", "granted"]]);
  } finally {
    await run.stop();
  }

  const alone = await start({ server: false });
  try {
    assert.deepEqual(await alone.app.invoke("notification_permission_status"), { value: "default" });
    assert.deepEqual(await alone.app.invoke("request_native_notification_permission"), { value: false });
    assert.deepEqual(await alone.post({ route: "/c/a", identifier: "notif:1" }), { value: true });
    await until(() => /add request failed: /.test(log(alone.home)), "the refused post's warning");
    const warnings = log(alone.home).split("\n").filter((line) => line.includes("[WARN] [OxelNotif]"));
    assert.equal(warnings.length, 2, warnings.join("\n"));
    assert.match(warnings[0], /\[OxelNotif\] requestAuthorization falhou: no notification server answers: /);
    assert.match(warnings[1], /\[OxelNotif\] add request failed: /);
  } finally {
    await alone.stop();
  }
});

test("the notification sound is written once into the temporary directory and played", async () => {
  const temporary = join(makeTestHome().home, "tmp");
  mkdirSync(temporary);
  const run = await start({ server: false, env: { TMPDIR: temporary } });
  try {
    assert.deepEqual(await run.app.invoke("play_notification_sound"), { value: true });
    assert.deepEqual(await run.app.invoke("play_notification_sound", { volume: 1 }), { value: true });
    assert.ok(readFileSync(join(temporary, "oxel-notification.mp3")).equals(clip));
  } finally {
    await run.stop();
  }
});
