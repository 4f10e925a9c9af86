import { describe, expect, it } from "vitest";
import { ANA_TOKEN, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "dashboard"] });

const MARTA = { email: "marta@staff.example.com", password: "senha-do-painel" };

async function staffToken() {
  const answer = await standIn.call("POST", "/admin/auth/login", { token: null, body: MARTA });
  return answer.body.token;
}

describe("console sign-in", () => {
  it("gives staff a token of their own with its expiry, and refuses wrong and users' credentials", async () => {
    const answer = await standIn.call("POST", "/admin/auth/login", { token: null, body: MARTA });
    expect(answer.status).toBe(200);
    expect(answer.body.user).toEqual({ id: 1, name: "Marta Lima", email: MARTA.email });
    expect(Date.parse(answer.body.expires_at)).toBeGreaterThan(Date.now());
    expect(standIn.state.tokens.has(answer.body.token)).toBe(false);

    const refusals = [
      [{ ...MARTA, password: "errada" }, 401, "Credenciais inválidas."],
      [{ email: "ana@example.com", password: "senha-de-teste" }, 403, "Acesso restrito a administradores."],
    ];
    for (const [body, status, message] of refusals) {
      const refused = await standIn.call("POST", "/admin/auth/login", { token: null, body });
      expect([refused.status, refused.body.message]).toEqual([status, message]);
    }
  });

  it("answers me until logout or revocation", async () => {
    const token = await staffToken();
    expect((await standIn.call("GET", "/admin/auth/me", { token })).body).toEqual({ user: { id: 1, name: "Marta Lima", email: MARTA.email } });
    expect((await standIn.call("POST", "/admin/auth/logout", { token })).status).toBe(204);
    expect((await standIn.call("GET", "/admin/auth/me", { token })).status).toBe(401);

    const [first, second] = [await staffToken(), await staffToken()];
    expect((await standIn.control("POST", "/admin/revoke", { token: first })).body).toEqual({ revoked: 1 });
    expect((await standIn.call("GET", "/admin/auth/me", { token: first })).status).toBe(401);
    expect((await standIn.call("GET", "/admin/auth/me", { token: second })).status).toBe(200);
    expect((await standIn.control("POST", "/admin/revoke", {})).body).toEqual({ revoked: 1 });
    expect((await standIn.call("GET", "/admin/auth/me", { token: second })).status).toBe(401);
  });

  it("keeps the two sessions apart: a users' token opens no console path and a console token no users' path", async () => {
    const adminToken = await staffToken();
    const refused = [
      ["GET", "/admin/auth/me", ANA_TOKEN],
      ["GET", "/admin/dashboard/signups?from=2026-01-01&to=2026-01-02", ANA_TOKEN],
      ["GET", "/admin/dashboard/subscriptions-by-plan", ANA_TOKEN],
      ["GET", "/auth/me", adminToken],
      ["GET", "/user-session", adminToken],
    ];
    for (const [method, path, token] of refused) {
      expect([path, (await standIn.call(method, path, { token })).status]).toEqual([path, 401]);
    }
  });
});

describe("console dashboard", () => {
  it("answers the days of the period only, and refuses a period that is not one", async () => {
    const token = await staffToken();
    const signups = await standIn.call("GET", "/admin/dashboard/signups?from=2026-01-02&to=2026-01-03", { token });
    expect(signups.body).toEqual({ total: 9, series: [{ date: "2026-01-02", count: 4 }, { date: "2026-01-03", count: 5 }] });

    const growth = await standIn.call("GET", "/admin/dashboard/growth?from=2026-01-01&to=2026-01-03", { token });
    expect(growth.body.metrics.users.total).toBe(122);

    for (const query of ["from=2026-01-03&to=2026-01-02", "from=2026-1-1&to=2026-01-02", "to=2026-01-02"]) {
      expect((await standIn.call("GET", `/admin/dashboard/logins?${query}`, { token })).status).toBe(422);
    }
  });

  it("sums the numbers and the enterprises' tokens over the period, and gives the plans without one", async () => {
    const token = await staffToken();
    const period = "from=2026-01-01&to=2026-01-02";
    const numbers = await standIn.call("GET", `/admin/dashboard/whatsapp-numbers?${period}`, { token });
    expect(numbers.body.numbers.map((number) => [number.id, number.messages_sent_total, number.messages_sent_avg_per_day])).toEqual([
      [1, 305, 152.5],
      [2, 105, 52.5],
    ]);

    const byEnterprise = await standIn.call("GET", `/admin/dashboard/ai-usage-by-enterprise?${period}`, { token });
    expect(byEnterprise.body).toEqual({
      total_tokens: 3100,
      enterprises: [
        { enterprise_name: "Acme", total_tokens: 2060 },
        { enterprise_name: "Beta", total_tokens: 1040 },
      ],
    });

    const plans = await standIn.call("GET", "/admin/dashboard/subscriptions-by-plan", { token });
    expect(plans.body.total).toBe(22);
    expect(plans.body.plans[0]).toEqual({ plan_name: "Essencial", count: 12 });
  });
});
