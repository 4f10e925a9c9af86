#!/usr/bin/env node
// The local stand-in for the service's API and billing servers: in-memory state on
// loopback. The API answers under /api, billing under /billing/api, the realtime
// server (Pusher protocol over WebSocket) under /app/<key>, and tests look at and
// shape the state under /__standin. Optionally serves a built web application
// on a second port, so the page talks to the stand-in across origins as it does in
// production. An object-storage emulator (lib/objectStorage.mjs) takes a third port:
// the API's presigned upload addresses point there, and the API port serves its files
// under /storage.
//
//   node tests/service/server.mjs --port 8787 [--fixture default --fixture chats] [--static dist --static-port 8788] [--demo]
//   (or OXEL_SERVICE_PORT, OXEL_SERVICE_STATIC_PORT)

import { resolve } from "node:path";
import { parseArgs } from "node:util";
import { fileURLToPath } from "node:url";
import { applyFault } from "./lib/faults.mjs";
import { isStoragePath, storageAddress, storedFileAnswer } from "./lib/storedFiles.mjs";
import { addDemoBoard } from "./lib/demoBoard.mjs";
import { HttpError, corsHeaders, createHttpServer, formRecord, parseFormBody, parseJsonBody, preflightHeaders, readBody, sendBytes, sendJson } from "./lib/http.mjs";
import { Router } from "./lib/router.mjs";
import { RealtimeServer } from "./lib/realtime.mjs";
import { createState, loadFixture, recordRequest, resetState } from "./lib/state.mjs";
import { ObjectStorage } from "./lib/objectStorage.mjs";
import { staticHandler } from "./lib/static.mjs";
import { accountRoutes } from "./routes/accounts.mjs";
import { adminControlRoutes, adminSessionRoutes } from "./routes/admin.mjs";
import { adminAiRoutes } from "./routes/adminAi.mjs";
import { adminTemplateRoutes } from "./routes/adminTemplates.mjs";
import { adminClientRoutes } from "./routes/adminClients.mjs";
import { adminDashboardRoutes } from "./routes/adminDashboard.mjs";
import { apiBroadcastingRoutes, billingBroadcastingRoutes } from "./routes/broadcasting.mjs";
import { annexRoutes } from "./routes/annexes.mjs";
import { boardControlRoutes, boardRoutes } from "./routes/board.mjs";
import { cardControlRoutes, cardRoutes } from "./routes/cards.mjs";
import { cardLinkRoutes } from "./routes/cardLinks.mjs";
import { cardPickerRoutes } from "./routes/cardPickers.mjs";
import { cardNoteRoutes } from "./routes/cardNotes.mjs";
import { commentRoutes } from "./routes/comments.mjs";
import { customFieldRoutes } from "./routes/customFields.mjs";
import { dashboardRoutes } from "./routes/dashboard.mjs";
import { inputValueRoutes } from "./routes/inputs.mjs";
import { chatRoutes } from "./routes/chat.mjs";
import { controlRoutes } from "./routes/control.mjs";
import { outboxControlRoutes } from "./routes/outbox.mjs";
import { notificationRoutes } from "./routes/notifications.mjs";
import { editorMediaRoutes } from "./routes/editorMedia.mjs";
import { spreadsheetRoutes } from "./routes/spreadsheets.mjs";
import { enterprisePreferenceRoutes } from "./routes/enterprisePreferences.mjs";
import { embeddedCheckoutControlRoutes, embeddedCheckoutRoutes } from "./routes/embeddedCheckout.mjs";
import { environmentControlRoutes, environmentRoutes } from "./routes/environments.mjs";
import { folderRoutes } from "./routes/folders.mjs";
import { globalSearchRoutes } from "./routes/globalSearch.mjs";
import { memberRoutes } from "./routes/members.mjs";
import { myTaskRoutes } from "./routes/myTasks.mjs";
import { noteRoutes } from "./routes/notes.mjs";
import { onboardingRoutes } from "./routes/onboarding.mjs";
import { permissionRoutes } from "./routes/permission.mjs";
import { preferenceRoutes } from "./routes/preferences.mjs";
import { presenceRoutes } from "./routes/presence.mjs";
import { realtimeControlRoutes } from "./routes/realtimeControl.mjs";
import { releaseRoutes } from "./routes/releases.mjs";
import { sessionRoutes } from "./routes/session.mjs";
import { googleAuthorizationRoutes, signInControlRoutes, signInRoutes } from "./routes/signIn.mjs";
import { syncControlRoutes, syncRoutes } from "./routes/sync.mjs";
import { billingSettingsRoutes, settingsRoutes } from "./routes/settings.mjs";
import { storageControlRoutes, uploadRoutes } from "./routes/uploads.mjs";
import { verificationRoutes } from "./routes/verification.mjs";
import { viewFilterRoutes } from "./routes/viewFilters.mjs";
import { workspaceRoutes } from "./routes/workspace.mjs";

const HOST = "127.0.0.1";

function buildMounts() {
  const api = new Router();
  sessionRoutes(api);
  signInRoutes(api);
  accountRoutes(api);
  verificationRoutes(api);
  permissionRoutes(api);
  preferenceRoutes(api);
  enterprisePreferenceRoutes(api);
  workspaceRoutes(api);
  environmentRoutes(api);
  folderRoutes(api);
  memberRoutes(api);
  presenceRoutes(api);
  chatRoutes(api);
  dashboardRoutes(api);
  annexRoutes(api);
  editorMediaRoutes(api);
  spreadsheetRoutes(api);
  globalSearchRoutes(api); // these two before the card routes, whose GET /card/{id} matches any segment
  myTaskRoutes(api);
  cardLinkRoutes(api); // before the card routes, whose PUT /card/{id} matches any segment
  cardPickerRoutes(api); // before the card routes, whose GET /card/{uuid} matches any segment
  cardRoutes(api);
  cardNoteRoutes(api);
  noteRoutes(api);
  commentRoutes(api);
  customFieldRoutes(api);
  inputValueRoutes(api);
  uploadRoutes(api);
  syncRoutes(api);
  notificationRoutes(api);
  settingsRoutes(api);
  onboardingRoutes(api);
  releaseRoutes(api);
  apiBroadcastingRoutes(api);
  adminSessionRoutes(api);
  adminDashboardRoutes(api);
  adminClientRoutes(api);
  adminAiRoutes(api);
  adminTemplateRoutes(api);
  viewFilterRoutes(api);
  boardRoutes(api);
  const billing = new Router();
  billingBroadcastingRoutes(billing);
  billingSettingsRoutes(billing);
  embeddedCheckoutRoutes(billing);
  const control = new Router();
  controlRoutes(control);
  cardControlRoutes(control);
  boardControlRoutes(control);
  environmentControlRoutes(control);
  storageControlRoutes(control);
  syncControlRoutes(control);
  realtimeControlRoutes(control);
  signInControlRoutes(control);
  outboxControlRoutes(control);
  adminControlRoutes(control);
  embeddedCheckoutControlRoutes(control);
  const google = new Router();
  googleAuthorizationRoutes(google);
  return [
    { prefix: "/billing/api", name: "billing", router: billing, recorded: true, faults: true },
    { prefix: "/api", name: "api", router: api, recorded: true, faults: true },
    { prefix: "/__standin", name: "control", router: control, recorded: false, faults: false },
    { prefix: "/oauth", name: "google", router: google, recorded: false, faults: true },
  ];
}

function mountFor(mounts, pathname) {
  for (const mount of mounts) {
    if (pathname === mount.prefix || pathname.startsWith(`${mount.prefix}/`)) {
      return { mount, path: pathname.slice(mount.prefix.length) || "/" };
    }
  }
  return null;
}

function apiHandler(state, fixtures, realtime, storage) {
  const mounts = buildMounts();
  return async (request, response) => {
    const url = new URL(request.url, `http://${HOST}`);
    const found = mountFor(mounts, url.pathname);
    if (request.method === "OPTIONS") {
      response.writeHead(204, preflightHeaders(request)).end();
      return;
    }
    const cors = corsHeaders(request);
    let cut = null;
    try {
      const rawPath = (request.url ?? "/").split("?")[0];
      if (isStoragePath(rawPath, url.pathname)) {
        request.resume();
        const answer = await storedFileAnswer(storage, request.method, rawPath);
        sendBytes(response, answer.status, answer.raw, cors);
        return;
      }
      if (!found) throw new HttpError(404, { message: "Not found" });
      const route = found.mount.router.match(request.method, found.path);
      const raw = await readBody(request, route?.maxBodyBytes);
      const body = parseJsonBody(raw, request.headers["content-type"]);
      const form = parseFormBody(raw, request.headers["content-type"]);
      if (found.mount.recorded) {
        recordRequest(state, {
          server: found.mount.name,
          method: request.method,
          path: found.path,
          query: Object.fromEntries(url.searchParams),
          headers: request.headers,
          body: form ? formRecord(form) : body,
        });
      }
      cut = found.mount.faults ? await applyFault(state.faults, request.method, url.pathname) : null;
      if (cut === "before") {
        request.socket.destroy();
        return;
      }
      if (!route) throw new HttpError(404, { message: "Not found" });
      const answer = await route.handler({
        state,
        fixtures,
        realtime,
        storage,
        body,
        form,
        headers: request.headers,
        query: url.searchParams,
        params: route.params,
      });
      // a lost answer: the change is made, the connection closes without a word
      if (cut === "after") request.socket.destroy();
      else if (answer.raw) sendBytes(response, answer.status, answer.raw, cors);
      else sendJson(response, answer.status, answer.body, { ...cors, ...answer.headers });
    } catch (error) {
      if (cut === "after") request.socket.destroy();
      else if (error instanceof HttpError) sendJson(response, error.status, error.body, cors);
      else sendJson(response, 500, { message: String(error?.message ?? error) }, cors);
    }
  };
}

function listen(server, port) {
  return new Promise((resolveListen, reject) => {
    server.once("error", reject);
    server.listen(port, HOST, () => {
      server.off("error", reject);
      resolveListen(server.address().port);
    });
  });
}

function closeServer(server) {
  return new Promise((resolveClose) => {
    server.closeAllConnections();
    server.close(() => resolveClose());
  });
}

/**
 * Starts the stand-in. Port 0 picks a free port. `staticDir` is served from a port of its own;
 * with `pagePortMark`, the page names the service's port by that mark, and it is served with the
 * port put in. `demo` adds the demonstration environment (lib/demoBoard.mjs) after the fixtures,
 * at every reset too. Returns the ports, the live state, the object storage and close().
 */
export async function startService({
  port = 0,
  fixtures = ["default", "chats"],
  staticDir,
  staticPort = 0,
  storagePort = 0,
  pagePortMark,
  demo = false,
} = {}) {
  const state = createState();
  const storage = await new ObjectStorage().start(storagePort);
  const fixtureSet = {
    load: (fixture) => loadFixture(state, fixture),
    reset: () => {
      resetState(state);
      storage.reset();
      fixtures.forEach((fixture) => loadFixture(state, fixture));
      if (demo) addDemoBoard(state);
    },
  };
  fixtureSet.reset();

  const realtime = new RealtimeServer();
  const api = createHttpServer(apiHandler(state, fixtureSet, realtime, storage));
  api.on("upgrade", (request, socket, head) => realtime.handleUpgrade(request, socket, head));
  const apiPort = await listen(api, port);
  storage.servedAt = storageAddress(`http://${HOST}:${apiPort}`);
  const servers = [api];

  let pagePort = null;
  if (staticDir) {
    const replace = pagePortMark ? { from: pagePortMark, to: String(apiPort) } : undefined;
    const page = createHttpServer(staticHandler(resolve(staticDir), { replace }));
    pagePort = await listen(page, staticPort);
    servers.push(page);
  }

  return {
    state,
    apiPort,
    apiUrl: `http://${HOST}:${apiPort}`,
    pagePort,
    pageUrl: pagePort === null ? null : `http://${HOST}:${pagePort}`,
    realtime,
    storage,
    storageUrl: storage.origin,
    close: () => {
      realtime.close();
      return Promise.all([...servers.map(closeServer), storage.close()]).then(() => undefined);
    },
  };
}

function portOption(value, name) {
  const port = Number(value);
  if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`${name} must be a port number`);
  return port;
}

async function main() {
  const { values } = parseArgs({
    options: {
      port: { type: "string", default: process.env.OXEL_SERVICE_PORT ?? "8787" },
      fixture: { type: "string", multiple: true, default: ["default", "chats"] },
      static: { type: "string" },
      "static-port": { type: "string", default: process.env.OXEL_SERVICE_STATIC_PORT ?? "0" },
      demo: { type: "boolean", default: false },
    },
  });
  const service = await startService({
    port: portOption(values.port, "--port"),
    fixtures: values.fixture,
    staticDir: values.static,
    staticPort: portOption(values["static-port"], "--static-port"),
    demo: values.demo,
  });
  console.log(JSON.stringify({ event: "listening", api: service.apiUrl, page: service.pageUrl, storage: service.storageUrl }));
  const stop = () => service.close().then(() => process.exit(0));
  process.once("SIGINT", stop);
  process.once("SIGTERM", stop);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((error) => {
    console.error(error.message);
    process.exit(1);
  });
}
