// The billing server's checkout sessions of paid plans, paid in the fake embedded
// checkout (routes/embeddedCheckout.mjs). A session is "open" until it is paid
// ("complete") or expired by the control ("expired").

import { randomBytes } from "node:crypto";
import { HttpError } from "./http.mjs";

export const PUBLISHABLE_KEY = "pk_test_standin";

/** The enterprise takes the plan; its onboarding's plan step is done unless it was left out. */
export function takePlan(enterprise, slug) {
  enterprise.plan = slug;
  if (enterprise.onboarding && enterprise.onboarding.plan !== "ignore") enterprise.onboarding.plan = "completed";
}

export function openSession(state, { enterprise, plan, interval, coin }) {
  const secret = `cs_test_${randomBytes(12).toString("hex")}_secret_${randomBytes(8).toString("hex")}`;
  const session = { client_secret: secret, enterprise: enterprise.uuid, plan: plan.slug, plan_id: plan.id, interval, coin, state: "open", created_at: new Date().toISOString() };
  state.checkoutSessions.set(secret, session);
  return session;
}

/** The session of a secret, which must still be open: 404 unknown, 410 expired, 409 already paid. */
export function openSessionOf(state, secret) {
  const session = state.checkoutSessions.get(secret);
  if (!session) throw new HttpError(404, { message: "Sessão de pagamento não encontrada." });
  if (session.state === "expired") throw new HttpError(410, { message: "Sessão de pagamento expirada." });
  if (session.state === "complete") throw new HttpError(409, { message: "Sessão de pagamento já concluída." });
  return session;
}

/** Pays the session: its enterprise takes the plan, once. */
export function completeSession(state, secret) {
  const session = openSessionOf(state, secret);
  session.state = "complete";
  const enterprise = state.enterprises.get(session.enterprise);
  if (enterprise) takePlan(enterprise, session.plan);
  return session;
}

export function expireSession(state, secret) {
  const session = state.checkoutSessions.get(secret);
  if (!session) throw new HttpError(404, { message: "Sessão de pagamento não encontrada." });
  session.state = "expired";
  return session;
}
