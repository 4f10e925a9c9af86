// The test notification server (notification_server.py) on a test's session bus: what the
// program posts and closes, and the server's side of a click or a dismissal.

import { execFile, spawn } from "node:child_process";
import { createInterface } from "node:readline";
import { promisify } from "node:util";

const python = "/usr/bin/python3"; // Debian's, with the GObject bindings
const serverScript = new URL("./notification_server.py", import.meta.url).pathname;
const run = promisify(execFile);

// { records, next(match, what), invoke(id, action), close(id, reason), delayServerInformation(ms),
//   forgeAction(id, action), stop() }. `records` holds every call and signal in order.
export async function startNotificationServer(bus) {
  const env = { ...process.env, ...bus.env };
  const child = spawn(python, [serverScript], { env, stdio: ["pipe", "pipe", "inherit"] });
  const records = [];
  const waiting = new Set();
  let ready;
  const started = new Promise((done, fail) => {
    ready = done;
    child.once("exit", (code) => fail(new Error(`the notification server exited (${code})`)));
  });
  createInterface({ input: child.stdout }).on("line", (line) => {
    const record = JSON.parse(line);
    if (record.ready) return ready();
    records.push(record);
    for (const waiter of waiting) waiter();
  });
  await started;

  const send = (command) => child.stdin.write(`${JSON.stringify(command)}\n`);
  return {
    records,

    // The first record after `from` (an index into records) that `match` accepts.
    next(match, what, { from = 0, timeoutMs = 10_000 } = {}) {
      return new Promise((done, fail) => {
        const look = () => {
          const found = records.slice(from).find(match);
          if (!found) return;
          waiting.delete(look);
          clearTimeout(timer);
          done(found);
        };
        const timer = setTimeout(() => {
          waiting.delete(look);
          fail(new Error(`the notification server saw no ${what}`));
        }, timeoutMs);
        waiting.add(look);
        look();
      });
    },

    invoke: (id, action = "default") => send({ invoke: id, action }),
    close: (id, reason) => send({ close: id, reason }),
    delayServerInformation: (ms) => send({ delay_server_information: ms }),

    // The same signal as a click, from another connection than the server's.
    forgeAction: (id, action = "default") =>
      run("gdbus", ["emit", "--session", "--object-path", "/org/freedesktop/Notifications",
        "--signal", "org.freedesktop.Notifications.ActionInvoked", `uint32 ${id}`, `'${action}'`], { env }),

    async stop() {
      const exited = new Promise((done) => child.once("exit", done));
      child.stdin.end();
      await exited;
    },
  };
}
