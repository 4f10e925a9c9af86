// A desktop tray for the program under test: a session bus of the test's own with a
// StatusNotifierWatcher on it (tray_host.py), and the calls a panel makes on a tray item.

import { execFile, spawn } from "node:child_process";
import { createInterface } from "node:readline";
import { promisify } from "node:util";
import { startupTimeoutMs } from "./desktop.mjs";
import { startSessionBus } from "./session_bus.mjs";

const python = "/usr/bin/python3"; // Debian's, with the GObject bindings
const hostScript = new URL("./tray_host.py", import.meta.url).pathname;
const run = promisify(execFile);

// Resolves with the stream's first line; the lines after it go to `onLaterLine`.
function firstLine(stream, onLaterLine) {
  return new Promise((done, fail) => {
    let first;
    const reader = createInterface({ input: stream });
    reader.on("line", (line) => {
      if (first === undefined) done((first = line));
      else onLaterLine(line);
    });
    reader.on("close", () => fail(new Error("the stream ended before its first line")));
  });
}

// { env, startWatcher(), nextItem(), item(), menu(), click(), activate(), contextMenu(), stop() }.
// `env` holds DBUS_SESSION_BUS_ADDRESS for the program.
export async function startTrayHost({ watcher = true } = {}) {
  const bus = await startSessionBus();
  const env = { ...process.env, DBUS_SESSION_BUS_ADDRESS: bus.address };
  const registered = [];
  const waiting = [];
  let watcherProcess;

  const tool = async (...args) => (await run(python, [hostScript, ...args], { env })).stdout;
  const host = {
    env: bus.env,

    async startWatcher() {
      watcherProcess = spawn(python, [hostScript, "watch"], { env, stdio: ["ignore", "pipe", "inherit"] });
      const ready = await firstLine(watcherProcess.stdout, (line) => {
        const item = JSON.parse(line);
        const next = waiting.shift();
        if (next) next(item);
        else registered.push(item);
      });
      if (ready !== "ready") throw new Error(`the watcher did not start: ${ready}`);
    },

    // The next item registered with the watcher: {sender, service}.
    nextItem(timeoutMs = startupTimeoutMs) {
      if (registered.length > 0) return Promise.resolve(registered.shift());
      return new Promise((done, fail) => {
        const timer = setTimeout(() => fail(new Error("no tray item registered")), timeoutMs);
        waiting.push((item) => {
          clearTimeout(timer);
          done(item);
        });
      });
    },

    // {tooltip, itemIsMenu, menu, pixmaps: [[width, height, bytes]], pid}
    item: async (service) => JSON.parse(await tool("item", service)),
    // [{id, label, enabled}]
    menu: async (service) => JSON.parse(await tool("menu", service)),
    click: (service, id) => tool("click", service, String(id)),
    activate: (service) => tool("activate", service),
    contextMenu: (service) => tool("context-menu", service),

    stop() {
      watcherProcess?.kill();
      bus.stop();
    },
  };
  if (watcher) await host.startWatcher();
  return host;
}
