import { describe, expect, it } from "vitest";
import { TAKEN_EMAIL } from "./routes/accounts.mjs";
import { ACME, accounts, useStandIn } from "./support/standIn.mjs";

const INVITE = "c0ffee00-1111-4222-8333-444455556666";
const INVITATIONS = {
  ...accounts({ id: 20, uuid: "u-bruno", email: "bruno@example.com", password: "senha-bruno", deleted_at: "2025-03-05T14:07:00Z" }),
  enterprises: [
    {
      id: 7,
      uuid: "e-convite",
      name: "Convite",
      members: [1],
      invites: [{ id: 31, uuid: INVITE, email: "nova@example.com", sender_id: 1, role: "member" }],
    },
  ],
};
const NEW_ACCOUNT = { name: "Nova Pessoa", email: "nova@example.com", phone: "+5511987654321", password: "segredo12", lang: "pt-BR" };

const standIn = useStandIn({ fixtures: ["default", INVITATIONS] });

const post = (path, body) => standIn.call("POST", path, { body, token: null });
const outbox = async (to) => (await standIn.control("GET", `/outbox?to=${encodeURIComponent(to)}`)).body.messages;

describe("registration", () => {
  it("creates the account unverified, sends its activation code by e-mail and WhatsApp, and the account signs in", async () => {
    const answer = await post("/user", NEW_ACCOUNT);
    expect(answer.status).toBe(200);
    expect(answer.body.user).toMatchObject({ name: "Nova Pessoa", email: "nova@example.com", phone: "+5511987654321", email_verified_at: null });
    expect(answer.body.user).not.toHaveProperty("password");

    const sent = [...(await outbox("nova@example.com")), ...(await outbox("+5511987654321"))];
    expect(sent).toEqual([
      expect.objectContaining({ channel: "email", kind: "activation", code: expect.stringMatching(/^\d{6}$/) }),
      expect.objectContaining({ channel: "whatsapp", kind: "activation", code: expect.stringMatching(/^\d{6}$/) }),
    ]);
    const signIn = await post("/auth", { email: "nova@example.com", password: "segredo12" });
    expect(signIn.body.user.id).toBe(answer.body.user.id);
  });

  it.each([
    ["a taken address", { ...NEW_ACCOUNT, email: "ana@example.com" }, [{ field: "email", error: TAKEN_EMAIL }]],
    [
      "fields that break the rules",
      { name: " ", email: "nova@", phone: "5511987654321", password: "somenteletras" },
      ["name", "email", "password", "phone"].map((field) => ({ field, error: expect.any(String) })),
    ],
  ])("refuses %s with 422 and the fields, creating nothing", async (_case, body, fields) => {
    const users = standIn.state.users.size;
    const answer = await post("/user", body);
    expect(answer.status).toBe(422);
    expect(answer.body).toEqual({ message: expect.any(String), fields });
    expect(standIn.state.users.size).toBe(users);
    expect(standIn.state.outbox).toEqual([]);
  });

  it("adds a new account to the invitation's enterprise, and an existing one with its own password kept", async () => {
    const created = await post("/user", { ...NEW_ACCOUNT, token: INVITE });
    const enterprise = standIn.state.enterprises.get("e-convite");
    expect(enterprise.members).toEqual([1, created.body.user.id]);
    expect(enterprise.invites).toEqual([]);

    standIn.state.enterprises.get(ACME).invites = [{ id: 32, uuid: "inv-ana", email: "ana@example.com", sender_id: 1 }];
    const existing = await post("/user", { name: "Outra", email: "ana@example.com", password: "outra1234", token: "inv-ana" });
    expect(existing.body.user.id).toBe(1);
    expect((await post("/auth", { email: "ana@example.com", password: "outra1234" })).status).toBe(401);
    // A spent invitation is no longer a way in for a taken address.
    expect((await post("/user", { name: "Outra", email: "ana@example.com", password: "outra1234", token: "inv-ana" })).status).toBe(422);
  });

  it("takes an unknown token as a referral code", async () => {
    expect((await post("/user", { ...NEW_ACCOUNT, token: "REF-42" })).status).toBe(200);
  });
});

describe("password reset", () => {
  const validate = (code) => post("/auth/reset-password/validate", { token_reset_password: code });
  const change = (code, password = "nova-senha") => post("/auth/change-password", { token_reset_password: code, password });

  async function requestCode(email = "ana@example.com") {
    expect((await post("/auth/reset-password", { email, lang: "pt-BR" })).status).toBe(200);
    return (await outbox(email)).at(-1);
  }

  it("sends a code good once, which sets the new password", async () => {
    const sent = await requestCode();
    expect(sent).toMatchObject({ to: "ana@example.com", channel: "email", kind: "password_reset", link: `/reset-password?token=${sent.code}` });
    expect(sent.code).toMatch(/^[A-Z0-9]{6}$/);
    expect(Date.parse(sent.expires_at) - Date.parse(sent.sent_at)).toBe(15 * 60 * 1000);

    expect((await validate(sent.code)).status).toBe(200);
    expect((await validate(sent.code.toLowerCase())).status).toBe(404);
    expect((await change(sent.code, "12345")).status).toBe(422);
    expect((await change(sent.code)).status).toBe(200);
    expect((await change(sent.code)).status).toBe(404);
    expect((await validate(sent.code)).status).toBe(404);
    expect((await post("/auth", { email: "ana@example.com", password: "nova-senha" })).status).toBe(200);
  });

  it("answers an unknown address alike and sends it nothing", async () => {
    const known = await post("/auth/reset-password", { email: "ana@example.com", lang: "pt-BR" });
    const unknown = await post("/auth/reset-password", { email: "ninguem@example.com", lang: "pt-BR" });
    expect([unknown.status, unknown.body]).toEqual([known.status, known.body]);
    expect(await outbox("ninguem@example.com")).toEqual([]);
  });

  it("refuses an expired code with 410 and a code replaced by a newer one with 404", async () => {
    const first = await requestCode();
    const second = await requestCode();
    expect((await validate(first.code)).status).toBe(404);
    expect(await standIn.control("POST", "/outbox/expire", { to: "ana@example.com" })).toMatchObject({ status: 200, body: { expired: 2 } });
    expect((await validate(second.code)).status).toBe(410);
    expect((await change(second.code)).status).toBe(410);
  });
});

describe("the outbox", () => {
  it("keeps the recovery code, lists by address and is emptied by the reset", async () => {
    await post("/account/request-recovery", { email: "bruno@example.com" });
    await post("/auth/reset-password", { email: "ana@example.com" });
    const code = standIn.state.recoveryCodes.get("bruno@example.com");
    expect(await outbox("bruno@example.com")).toEqual([
      expect.objectContaining({ kind: "account_recovery", code, link: `/recover-account/u-bruno/${code}` }),
    ]);
    expect((await standIn.control("GET", "/outbox")).body.messages.map((entry) => entry.to)).toEqual(["bruno@example.com", "ana@example.com"]);
    await standIn.control("POST", "/reset");
    expect((await standIn.control("GET", "/outbox")).body.messages).toEqual([]);
  });
});
