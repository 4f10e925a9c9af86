// A critical update, end to end: the page of the real program finds it on the test's own update
// server, learns from the stand-in service that it is critical, and the program downloads it,
// puts it in its own place and restarts as the new program, which finds no further update.
// Runs app-update-test (tests/desktop/update_app), built beside app to trust only this test's
// server and key; a copy of it in a temporary folder is what the update replaces.

import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import {
  appendFileSync,
  chmodSync,
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  readlinkSync,
  rmSync,
} from "node:fs";
import { createServer } from "node:https";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { startService } from "../service/server.mjs";
import { appBinary, makeTestHome, spawnApp, until } from "./harness/desktop.mjs";

const buildDir = dirname(appBinary);
const testProgram = join(buildDir, "app-update-test");
const fixtureDir = join(buildDir, "update-test");
const skip = existsSync(testProgram) ? false : `no ${testProgram}: build with OXEL_DESKTOP_TEST_PROGRAMS=ON`;

const OFFERED = "1.0.51";
const CHECK_PATH = "/api/desktop/updates/linux-x86_64/1.0.50";
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

// The update server: offers OFFERED until its package has been fetched, then no update.
function startUpdateServer(port, packageBytes, signature) {
  const checks = [];
  let packageFetched = false;
  const server = createServer(
    { key: readFileSync(join(fixtureDir, "server.key")), cert: readFileSync(join(fixtureDir, "server.pem")) },
    (request, response) => {
      if (request.url === CHECK_PATH) {
        checks.push({ installId: request.headers["x-oxel-install-id"] });
        if (packageFetched) return response.writeHead(204).end();
        const offer = {
          version: OFFERED,
          notes: "Correção urgente",
          pub_date: "2025-05-01T10:00:00Z",
          url: `https://127.0.0.1:${port}/package`,
          signature,
        };
        return response.writeHead(200, { "content-type": "application/json" }).end(JSON.stringify(offer));
      }
      if (request.url === "/package") {
        packageFetched = true;
        return response.writeHead(200, { "content-length": packageBytes.length }).end(packageBytes);
      }
      response.writeHead(404).end();
    },
  );
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve({ checks, close: () => new Promise((done) => server.close(done)) }));
  });
}

// The running processes of this executable file (the restarted program is no child of ours).
function processesOf(executable) {
  return readdirSync("/proc")
    .filter((entry) => /^\d+$/.test(entry))
    .filter((pid) => {
      try {
        return readlinkSync(`/proc/${pid}/exe`) === executable;
      } catch {
        return false;
      }
    })
    .map(Number);
}

function readLog(testHome) {
  return existsSync(testHome.logFile) ? readFileSync(testHome.logFile, "utf8") : "";
}

let work;
let service;
let updates;
let first;
let restartedPid;

before(async () => {
  if (skip) return;
  const ports = JSON.parse(readFileSync(join(fixtureDir, "ports.json"), "utf8"));
  work = mkdtempSync(join(tmpdir(), "oxel-update-"));
  // The update package is the test program itself with a mark of its own, so that the
  // replaced file shows which one it is.
  const packageFile = join(work, "package");
  copyFileSync(testProgram, packageFile);
  appendFileSync(packageFile, `\noxel update ${OFFERED}\n`);
  execFileSync("minisign", ["-S", "-s", join(fixtureDir, "minisign.key"), "-m", packageFile, "-t", `oxel ${OFFERED}`], {
    stdio: "ignore",
  });
  const signature = readFileSync(`${packageFile}.minisig`).toString("base64");
  updates = await startUpdateServer(ports.updateServer, readFileSync(packageFile), signature);
  service = await startService({
    port: ports.service,
    fixtures: ["default", { releases: { "linux-x86_64": { version: OFFERED, is_critical: true } } }],
  });
});

after(async () => {
  first?.kill();
  if (restartedPid) {
    try {
      process.kill(restartedPid, "SIGTERM");
    } catch {
      // already gone
    }
  }
  await updates?.close();
  await service?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

test("the page installs a critical update and the program restarts as the new one", { skip, timeout: 120_000 }, async () => {
  const installed = join(work, "bin", "oxel");
  mkdirSync(dirname(installed));
  copyFileSync(testProgram, installed);
  chmodSync(installed, 0o755);
  const testHome = makeTestHome();
  first = spawnApp(testHome, [], { binary: installed });
  let ended = null;
  first.exited.then((status) => (ended = status));

  // What the program did, for a failure's message.
  const report = () =>
    [`update checks: ${JSON.stringify(updates.checks)}`, "log:", readLog(testHome), "stderr:", first.stderr()].join("\n");
  const waitFor = (check, what, timeoutMs) =>
    until(check, what, timeoutMs).catch((error) => {
      throw new Error(`${error.message}\n${report()}`);
    });

  await waitFor(() => ended, "the program's restart", 90_000);
  assert.deepEqual(ended, { code: 0, signal: null }, report());
  await waitFor(() => updates.checks.length === 2, "the restarted program's check", 60_000);
  [restartedPid] = processesOf(installed);
  assert.ok(restartedPid, "the restarted program runs");

  const [firstCheck, secondCheck] = updates.checks;
  assert.match(firstCheck.installId, UUID);
  assert.equal(secondCheck.installId, firstCheck.installId, "the installation id is kept across the restart");
  assert.ok(readFileSync(installed).equals(readFileSync(join(work, "package"))), "the package replaced the program");
  const latest = service.state.requests.filter((request) => request.path === "/releases/latest");
  assert.equal(latest.length, 1, "only the offered update is looked up");

  const log = await waitFor(() => {
    const text = readLog(testHome);
    return text.includes("[useDesktopUpdate] check() retornou null (sem update)") && text;
  }, "the restarted program's log line");
  const lines = log.split("\n").filter((line) => line.includes("[useDesktopUpdate]"));
  assert.deepEqual(
    lines.map((line) => line.replace(/^.*\[INFO\] /, "").replace(/installId obtido: \S+/, "installId obtido")),
    [
      "[useDesktopUpdate] pegando installId",
      "[useDesktopUpdate] installId obtido",
      "[useDesktopUpdate] chamando check()",
      `[useDesktopUpdate] update disponivel: ${OFFERED}`,
      "[useDesktopUpdate] is_critical: true",
      `[useDesktopUpdate] download started, size: ${readFileSync(installed).length}`,
      "[useDesktopUpdate] critico, aplicando automaticamente",
      "[useDesktopUpdate] pegando installId",
      "[useDesktopUpdate] installId obtido",
      "[useDesktopUpdate] chamando check()",
      "[useDesktopUpdate] check() retornou null (sem update)",
    ],
  );
});
