// Starts the real program under the test's own desktop: a temporary HOME with its XDG
// directories, recording handlers for the schemes the opener may launch, and a WebDriver
// session on the program's web view. Runs under Xvfb and a private session bus (see run.sh).

import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, writeFileSync, chmodSync, readFileSync, existsSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { WebDriverSession } from "./webdriver.mjs";

export const appBinary = resolve(process.env.OXEL_APP ?? new URL("../../../build/app", import.meta.url).pathname);
// The build of the program whose page talks to a stand-in service on the port the test gives it
// in OXEL_TEST_SERVICE_PORT (tests/desktop/page_app).
export const pageTestBinary = join(dirname(appBinary), "app-page-test");
export const bundleIdentifier = process.env.OXEL_BUNDLE_IDENTIFIER ?? "com.oxel.client";

// Schemes and types whose opening is recorded instead of starting a real application.
const recordedSchemes = ["http", "https", "mailto", "tel", "x-oxel-test"];
const recordedTypes = ["inode/directory", "text/plain", "application/pdf"];

export function makeTestHome() {
  const home = mkdtempSync(join(tmpdir(), "oxel-desktop-"));
  const dirs = {
    HOME: home,
    XDG_CONFIG_HOME: join(home, ".config"),
    XDG_DATA_HOME: join(home, ".local/share"),
    XDG_STATE_HOME: join(home, ".local/state"),
    XDG_CACHE_HOME: join(home, ".cache"),
  };
  for (const dir of Object.values(dirs)) mkdirSync(dir, { recursive: true });
  const applications = join(dirs.XDG_DATA_HOME, "applications");
  mkdirSync(applications, { recursive: true });

  const recorder = join(home, "record-open.sh");
  writeFileSync(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> "${join(home, "opened.log")}"\n`);
  chmodSync(recorder, 0o755);
  const mimeTypes = [...recordedSchemes.map((s) => `x-scheme-handler/${s}`), ...recordedTypes];
  writeFileSync(
    join(applications, "oxel-test-recorder.desktop"),
    `[Desktop Entry]\nType=Application\nName=Recorder\nExec=${recorder} %u\nMimeType=${mimeTypes.join(";")};\nNoDisplay=true\n`,
  );
  writeFileSync(
    join(dirs.XDG_CONFIG_HOME, "mimeapps.list"),
    `[Default Applications]\n${mimeTypes.map((t) => `${t}=oxel-test-recorder.desktop`).join("\n")}\n`,
  );
  return {
    home,
    // The program's single-instance socket and lock live in OXEL_INSTANCE_DIR: each test home is
    // an instance of its own, apart from other runs on the machine.
    env: { ...dirs, XDG_DATA_DIRS: "/usr/share", NO_AT_BRIDGE: "1", OXEL_INSTANCE_DIR: home },
    logFile: join(dirs.XDG_STATE_HOME, bundleIdentifier, "logs", "Oxel.log"),
    opened() {
      const file = join(home, "opened.log");
      return existsSync(file) ? readFileSync(file, "utf8").split("\n").filter(Boolean) : [];
    },
  };
}

async function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

async function waitForDriver(base, driver) {
  const deadline = Date.now() + startupTimeoutMs;
  while (Date.now() < deadline) {
    if (driver.exitCode !== null || driver.signalCode !== null) break;
    try {
      const response = await fetch(`${base}/status`);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await sleep(50);
  }
  throw new Error("WebKitWebDriver did not start");
}

// The program (or another build of it, `binary`) started by WebKitWebDriver in automation mode,
// on the given test home, with `args` after its own.
export async function launchApp(testHome = makeTestHome(), { args = [], binary = appBinary } = {}) {
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
    env: { ...process.env, ...testHome.env },
    stdio: ["ignore", "ignore", "inherit"],
  });
  const base = `http://127.0.0.1:${port}`;
  let session;
  try {
    await waitForDriver(base, driver);
    session = await WebDriverSession.create(
      base,
      { "webkitgtk:browserOptions": { binary, args: ["--automation", ...args] } },
      startupTimeoutMs,
    );
    await waitForBridge(session);
  } catch (error) {
    // A driver or program left running keeps the test file from ending.
    await session?.delete().catch(() => undefined);
    for (const pid of childrenOf(driver.pid)) kill(pid);
    driver.kill();
    throw error;
  }

  return {
    session,
    testHome,
    invoke: (command, args = {}) => invoke(session, command, args),
    async quit() {
      try {
        await session.delete();
      } finally {
        driver.kill();
      }
    },
  };
}

function kill(pid) {
  try {
    process.kill(pid, "SIGKILL");
  } catch {
    // ended meanwhile
  }
}

function childrenOf(pid) {
  try {
    return readFileSync(`/proc/${pid}/task/${pid}/children`, "utf8").split(" ").filter(Boolean).map(Number);
  } catch {
    return []; // ended already
  }
}

async function waitForBridge(session) {
  const deadline = Date.now() + startupTimeoutMs;
  while (Date.now() < deadline) {
    const ready = await session.execute("return document.readyState === 'complete' && !!window.__OXEL_BRIDGE__");
    if (ready) return;
    await sleep(50);
  }
  throw new Error("the page's bridge never came up");
}

// {value} when the call resolved, {error} with the rejection's text otherwise.
export function invoke(session, command, args) {
  return session.executeAsync(
    `const [command, args, done] = arguments;
     window.__OXEL_BRIDGE__.invoke(command, args).then(
       (value) => done({ value }),
       (error) => done({ error: typeof error === "string" ? error : "not a string: " + String(error) }));`,
    [command, args],
  );
}

// The program (or another build of it, `binary`) started directly, without WebDriver, for its
// exit status: {child, testHome, exited: Promise<{code, signal}>, stderr(), kill()}.
export function spawnApp(testHome = makeTestHome(), args = [], { binary = appBinary } = {}) {
  const child = spawn(binary, args, {
    env: { ...process.env, ...testHome.env },
    stdio: ["ignore", "ignore", "pipe"],
  });
  let stderr = "";
  child.stderr.on("data", (chunk) => (stderr += chunk));
  const exited = new Promise((done) => child.once("exit", (code, signal) => done({ code, signal })));
  return {
    child,
    testHome,
    exited,
    stderr: () => stderr,
    kill() {
      if (child.exitCode === null && child.signalCode === null) child.kill();
    },
  };
}

// How long the program may take to come up (its window, its tray item) with the test files
// running side by side on a busy machine.
export const startupTimeoutMs = 30_000;

// Polls `check` until it returns a truthy value, which it resolves with.
export async function until(check, what, timeoutMs = 10_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}
