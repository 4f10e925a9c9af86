// The local stand-in service (tests/service) in a child process, for unit tests that
// talk to it for real (the realtime server, say): started once for the test file, reset
// and reachable past the request mock in every test.
//
//   const standIn = standInForThisFile();
//   it("...", async () => { await fetch(`${standIn.apiUrl}/__standin/requests`) });

import { spawn, type ChildProcess } from "node:child_process";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { http, passthrough } from "msw";
import { settings } from "../core/settings";
import { afterAll, beforeAll, beforeEach } from "vitest";
import { server } from "./server";

const SERVICE = join(import.meta.dirname, "../../../tests/service/server.mjs");

export interface StandInProcess {
  /** "http://127.0.0.1:<port>": the API under /api, billing under /billing/api, control under /__standin. */
  apiUrl: string;
  port: number;
}

function listeningAddress(child: ChildProcess): Promise<string> {
  return new Promise((resolve, reject) => {
    child.once("error", reject);
    child.once("exit", (code) => reject(new Error(`the stand-in service exited with ${code}`)));
    if (!child.stdout) return reject(new Error("no output from the stand-in service"));
    createInterface({ input: child.stdout }).once("line", (line) => resolve((JSON.parse(line) as { api: string }).api));
  });
}

export function standInForThisFile(): StandInProcess {
  const standIn: StandInProcess = { apiUrl: "", port: 0 };
  let child: ChildProcess | null = null;

  beforeAll(async () => {
    child = spawn(process.execPath, [SERVICE, "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
    standIn.apiUrl = await listeningAddress(child);
    standIn.port = Number(new URL(standIn.apiUrl).port);
  });

  beforeEach(async () => {
    server.use(http.all(`${standIn.apiUrl}/*`, () => passthrough()));
    await fetch(`${standIn.apiUrl}/__standin/reset`, { method: "POST" });
    await fetch(`${standIn.apiUrl}/__standin/requests`, { method: "DELETE" });
  });

  afterAll(async () => {
    if (!child || child.exitCode !== null) return;
    const exited = new Promise((resolve) => child?.once("exit", resolve));
    child.kill("SIGTERM");
    await exited;
  });

  return standIn;
}

/** The page's API requests go to the stand-in, as they are. */
export function forwardApiToStandIn(standIn: StandInProcess): void {
  const basePath = new URL(settings.api_base_url).pathname;
  server.use(
    http.all(`${settings.api_base_url}/*`, async ({ request }) => {
      const url = new URL(request.url);
      const body = ["GET", "HEAD"].includes(request.method) ? undefined : await request.text();
      return fetch(`${standIn.apiUrl}/api${url.pathname.slice(basePath.length)}${url.search}`, { method: request.method, headers: request.headers, body });
    }),
  );
}

// Realtime connection settings that reach the given stand-in.
export function standInRealtimeSettings(standIn: StandInProcess) {
  return {
    key: "standin-app-key",
    host: "127.0.0.1",
    port: standIn.port,
    tls: false,
    cluster: "mt1",
    apiBaseUrl: `${standIn.apiUrl}/api`,
    billingApiBaseUrl: `${standIn.apiUrl}/billing/api`,
  };
}
