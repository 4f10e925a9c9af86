// A session bus of the test's own: what the program and a test's servers on it can see is the
// test's alone, and it starts none of the machine's services (session_bus.conf). `env` carries
// its address into the program's environment.

import { spawn } from "node:child_process";
import { createInterface } from "node:readline";

const configFile = new URL("./session_bus.conf", import.meta.url).pathname;

export async function startSessionBus() {
  const daemon = spawn("dbus-daemon", [`--config-file=${configFile}`, "--nofork", "--print-address=1"], {
    stdio: ["ignore", "pipe", "ignore"], // its warnings about fd limits and activations are noise here
  });
  const address = await new Promise((done, fail) => {
    const reader = createInterface({ input: daemon.stdout });
    reader.once("line", done);
    reader.once("close", () => fail(new Error("dbus-daemon printed no address")));
  });
  return { address, env: { DBUS_SESSION_BUS_ADDRESS: address }, stop: () => daemon.kill() };
}
