// Test control of the outbox: what the stand-in "sent", and codes made to expire.

import { HttpError } from "../lib/http.mjs";
import { expireCodesSentTo, outboxEntry, sentTo } from "../lib/outbox.mjs";

export function outboxControlRoutes(router) {
  router.get("/outbox", ({ state, query }) => ({ status: 200, body: { messages: sentTo(state, query.get("to")).map(outboxEntry) } }));

  router.post("/outbox/expire", ({ state, body }) => {
    if (typeof body?.to !== "string" || body.to === "") throw new HttpError(400, { message: "`to` is required" });
    return { status: 200, body: { expired: expireCodesSentTo(state, body.to) } };
  });
}
