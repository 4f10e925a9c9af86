import { describe, expect, it } from "vitest";
import { VERIFICATION_TTL_MS, WRONG_CODE } from "./routes/verification.mjs";
import { accounts, useStandIn } from "./support/standIn.mjs";

const NOVA_TOKEN = "token-nova";
const NOVA = { id: 30, email: "nova@example.com", phone: "+5511987654321", password: "segredo12", email_verified_at: null, token: NOVA_TOKEN };

const standIn = useStandIn({ fixtures: ["default", accounts(NOVA)] });

const asNova = (method, path, body) => standIn.call(method, path, { body, token: NOVA_TOKEN });
const outbox = async (to) => (await standIn.control("GET", `/outbox?to=${encodeURIComponent(to)}`)).body.messages;
const lastSent = async (to) => (await outbox(to)).at(-1);
const resend = () => asNova("POST", "/email/verification-notification");
const verify = (code) => asNova("POST", "/email/verify-code", { code });
const exchange = (code) => standIn.call("POST", "/auth/exchange-code", { body: { code }, token: null });
const linkToken = (entry) => new URL(entry.link, "http://page").searchParams.get("token");

describe("activation codes", () => {
  it("sends a code by e-mail with a link and another by WhatsApp, good for 15 minutes", async () => {
    expect((await resend()).status).toBe(200);
    const [email, whatsapp] = [await lastSent(NOVA.email), await lastSent(NOVA.phone)];
    expect(email).toMatchObject({ channel: "email", kind: "activation", code: expect.stringMatching(/^\d{6}$/), link: expect.stringMatching(/^\/email-verified\?token=.+/) });
    expect(whatsapp).toMatchObject({ channel: "whatsapp", kind: "activation", code: expect.stringMatching(/^\d{6}$/), link: null });
    expect(Date.parse(email.expires_at) - Date.parse(email.sent_at)).toBe(VERIFICATION_TTL_MS);
  });

  it.each([
    ["the e-mailed code", () => lastSent(NOVA.email), "email"],
    ["the WhatsApp code", () => lastSent(NOVA.phone), "phone"],
  ])("%s verifies the account once, and every code stops working", async (_case, sent, via) => {
    await resend();
    const { code } = await sent();
    const answer = await verify(code);
    expect(answer.status).toBe(200);
    expect(answer.body).toEqual({ user: expect.objectContaining({ id: 30, email_verified_at: expect.any(String) }), verified_via: via });
    expect(answer.body.user).not.toHaveProperty("password");
    expect((await verify(code)).status).toBe(422);
    expect((await exchange(linkToken(await lastSent(NOVA.email)))).status).toBe(422);
    await resend();
    expect(await outbox(NOVA.email)).toHaveLength(1);
  });

  it.each([
    ["a wrong code", async () => "000000x"],
    ["a replaced code", async () => {
      await resend();
      const { code } = await lastSent(NOVA.email);
      await resend();
      return code;
    }],
    ["an expired code", async () => {
      await resend();
      await standIn.control("POST", "/outbox/expire", { to: NOVA.email });
      return (await lastSent(NOVA.email)).code;
    }],
    ["a code sent to another account", async () => {
      await standIn.call("PUT", "/user/phone", { body: { phone: "+5511900000000" } });
      return (await lastSent("+5511900000000")).code;
    }],
  ])("refuses %s with 422 and `error`", async (_case, codeOf) => {
    const answer = await verify(await codeOf());
    expect(answer.status).toBe(422);
    expect(answer.body.error).toBe(WRONG_CODE);
    expect(standIn.state.users.get(30).email_verified_at).toBeNull();
  });
});

describe("changing the address or the phone", () => {
  it("sends new codes to the new address, and the old address's code stops working", async () => {
    await resend();
    const old = await lastSent(NOVA.email);
    const changed = await asNova("PUT", "/user/email", { email: "outra@example.com" });
    expect(changed).toMatchObject({ status: 200, body: { user: { email: "outra@example.com" } } });
    expect(await lastSent("outra@example.com")).toMatchObject({ kind: "activation", channel: "email" });
    expect((await verify(old.code)).status).toBe(422);

    expect((await asNova("PUT", "/user/phone", { phone: "+5521999998888" })).status).toBe(200);
    expect((await verify((await lastSent("+5521999998888")).code)).body.verified_via).toBe("phone");
  });

  it.each([
    ["/user/email", { email: "nova@" }],
    ["/user/email", { email: "ana@example.com" }],
    ["/user/phone", { phone: "11987654321" }],
  ])("refuses PUT %s %j with 422 and `error`, keeping the user", async (path, body) => {
    const answer = await asNova("PUT", path, body);
    expect(answer.status).toBe(422);
    expect(answer.body.error).toEqual(expect.any(String));
    expect(standIn.state.users.get(30)).toMatchObject({ email: NOVA.email, phone: NOVA.phone });
  });
});

describe("the e-mailed link", () => {
  it("signs the account in once, verified, with the sign-in answer", async () => {
    await resend();
    const token = linkToken(await lastSent(NOVA.email));
    const answer = await exchange(token);
    expect(answer.status).toBe(200);
    expect(answer.body).toMatchObject({ user: { id: 30, email_verified_at: expect.any(String) }, token: expect.any(String), user_session: { id: expect.any(Number) } });
    expect((await standIn.call("GET", "/auth/me", { token: answer.body.token })).body.id).toBe(30);
    expect((await exchange(token)).status).toBe(422);
  });

  it("refuses an unknown or expired token", async () => {
    expect((await exchange("nope")).status).toBe(422);
    await resend();
    await standIn.control("POST", "/outbox/expire", { to: NOVA.email });
    expect((await exchange(linkToken(await lastSent(NOVA.email)))).status).toBe(422);
  });
});

describe("GET /user/:id", () => {
  it("answers one's own user only", async () => {
    expect(await asNova("GET", "/user/30")).toMatchObject({ status: 200, body: { user: { id: 30, email: NOVA.email } } });
    expect((await asNova("GET", "/user/1")).status).toBe(403);
    expect((await standIn.call("GET", "/user/30", { token: null })).status).toBe(401);
  });
});
