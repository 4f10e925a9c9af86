// The fake embedded checkout on the billing mount, behaving for the page as the payment
// provider's does: the script (embeddedCheckout/script.js), the check of a client secret
// when a checkout is created, the checkout page the script puts in an iframe, and its
// payment. Card DECLINED_CARD is declined; any other pays. Controls list the sessions and
// expire one.

import { readFileSync } from "node:fs";
import { HttpError, textAnswer } from "../lib/http.mjs";
import { PUBLISHABLE_KEY, completeSession, expireSession, openSessionOf } from "../lib/checkoutSessions.mjs";

export const DECLINED_CARD = "4000000000000002";
const SCRIPT = readFileSync(new URL("../embeddedCheckout/script.js", import.meta.url), "utf8");
const PAGE = readFileSync(new URL("../embeddedCheckout/page.html", import.meta.url), "utf8");
const HTML_ESCAPES = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" };

const escapeHtml = (text) => String(text).replace(/[&<>"']/g, (character) => HTML_ESCAPES[character]);

function checkoutPage(session) {
  return PAGE.replace(/\{\{(plan|interval|coin)\}\}/g, (_match, field) => escapeHtml(session[field]));
}

export function embeddedCheckoutRoutes(router) {
  router.get("/embedded-checkout/script.js", () => textAnswer(200, "text/javascript; charset=utf-8", SCRIPT));

  router.get("/embedded-checkout/sessions/:secret", ({ state, params, query }) => {
    if (query.get("key") !== PUBLISHABLE_KEY) throw new HttpError(401, { message: "Chave publicável inválida." });
    const { state: sessionState } = openSessionOf(state, params.secret);
    return { status: 200, body: { state: sessionState } };
  });

  router.get("/embedded-checkout/page", ({ state, query }) => {
    const session = openSessionOf(state, query.get("secret") ?? "");
    return textAnswer(200, "text/html; charset=utf-8", checkoutPage(session));
  });

  router.post("/embedded-checkout/sessions/:secret/pay", ({ state, params, body }) => {
    openSessionOf(state, params.secret);
    const card = String(body?.card ?? "").replace(/\s/g, "");
    if (!/^\d{12,19}$/.test(card)) throw new HttpError(422, { message: "Número de cartão inválido." });
    if (card === DECLINED_CARD) throw new HttpError(402, { message: "Seu cartão foi recusado." });
    return { status: 200, body: { state: completeSession(state, params.secret).state } };
  });
}

export function embeddedCheckoutControlRoutes(router) {
  router.get("/checkout/sessions", ({ state }) => ({ status: 200, body: { sessions: [...state.checkoutSessions.values()] } }));

  router.post("/checkout/sessions/:secret/expire", ({ state, params }) => ({ status: 200, body: expireSession(state, params.secret) }));
}
