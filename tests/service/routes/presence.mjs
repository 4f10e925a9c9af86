// Presence: heartbeats per connection, the disconnect, the do-not-disturb switch and an
// enterprise's snapshot. A user without a live connection is offline, one whose
// connections are all idle is away (idle), anyone else online.

import { publishTo } from "../lib/channels.mjs";
import { HttpError, bearerToken } from "../lib/http.mjs";
import { userForToken } from "../lib/state.mjs";

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
const DEVICES = new Set(["web", "desktop"]);
const STATES = new Set(["idle", "active"]);

function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

function connectionIdOf(body) {
  const id = body?.connection_id;
  if (typeof id !== "string" || !UUID.test(id)) throw new HttpError(422, { message: "The connection_id must be a uuid." });
  return id.toLowerCase();
}

/** The user's status and away type from their live connections. */
export function presenceOf(state, userId) {
  const connections = [...state.presenceConnections.values()].filter((connection) => connection.userId === userId);
  if (connections.length === 0) return { status: "offline", away_type: null };
  if (connections.every((connection) => connection.state === "idle")) return { status: "away", away_type: "idle" };
  return { status: "online", away_type: null };
}

export function presenceRoutes(router) {
  router.post("/presence/heartbeat", (context) => {
    const user = signedInUser(context);
    const id = connectionIdOf(context.body);
    const { device, state } = context.body;
    if (!DEVICES.has(device)) throw new HttpError(422, { message: "The device must be web or desktop." });
    if (!STATES.has(state)) throw new HttpError(422, { message: "The state must be idle or active." });
    context.state.presenceConnections.set(id, { userId: user.id, device, state });
    return { status: 200, body: { ok: true } };
  });

  router.post("/presence/disconnect", (context) => {
    const user = signedInUser(context);
    const id = connectionIdOf(context.body);
    if (context.state.presenceConnections.get(id)?.userId === user.id) context.state.presenceConnections.delete(id);
    return { status: 200, body: { ok: true } };
  });

  router.post("/presence/dnd", (context) => {
    const user = signedInUser(context);
    const dnd = context.body?.dnd;
    if (typeof dnd !== "boolean") throw new HttpError(422, { message: "The dnd field must be true or false." });
    user.dnd = dnd;
    const presence = { ...presenceOf(context.state, user.id), dnd };
    publishTo(context.realtime, { user: user.id }, "presence.updated", presence);
    return { status: 200, body: presence };
  });

  router.get("/presence/enterprise/:id", (context) => {
    const user = signedInUser(context);
    const enterprise = [...context.state.enterprises.values()].find((entry) => String(entry.id) === context.params.id);
    if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
    const members = enterprise.members ?? [];
    if (!members.includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
    const users = members.map((userId) => ({ user_id: userId, ...presenceOf(context.state, userId) }));
    return { status: 200, body: { users } };
  });
}
