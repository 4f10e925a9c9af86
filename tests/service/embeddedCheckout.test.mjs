import { runInNewContext } from "node:vm";
import { describe, expect, it } from "vitest";
import { DECLINED_CARD } from "./routes/embeddedCheckout.mjs";
import { accounts, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();
const { call, control } = standIn;

const TOKEN = "token-nova";
const PAGE_ORIGIN = "http://127.0.0.1:9";
const PAID = { plan_id: 3, interval: "year", ui_mode: "embedded", coin: "usd" };

/** A user in the middle of the wizard with a fresh enterprise, whose plan step is due. */
async function wizardEnterprise() {
  await control("POST", "/fixtures", accounts({ id: 50, token: TOKEN }));
  const form = new FormData();
  form.append("name", "Padaria");
  return (await call("PUT", "/onboarding/enterprise", { token: TOKEN, body: form })).body.enterprise.uuid;
}

async function startCheckout(enterprise, body = PAID) {
  const answer = await call("POST", "/checkout", { server: "billing", token: TOKEN, enterprise, body });
  return answer.body.data;
}

const billing = (path) => `${standIn.url}/billing/api/embedded-checkout${path}`;
const pay = (secret, card) => call("POST", `/embedded-checkout/sessions/${secret}/pay`, { server: "billing", token: null, body: { card } });
const sessions = async () => (await control("GET", "/checkout/sessions")).body.sessions;

/** Runs the served script as a page would, with the few browser parts it uses; answers the provider's factory and the page's parts. */
async function loadScript() {
  const answer = await fetch(billing("/script.js"));
  expect(answer.headers.get("content-type")).toMatch(/^text\/javascript/);
  const listeners = new Set();
  const frames = [];
  const window = {
    location: { origin: PAGE_ORIGIN },
    addEventListener: (type, listener) => type === "message" && listeners.add(listener),
    removeEventListener: (type, listener) => listeners.delete(listener),
  };
  const document = {
    currentScript: { src: billing("/script.js") },
    createElement: () => {
      const frame = { contentWindow: {}, style: {}, remove: () => frames.splice(frames.indexOf(frame), 1) };
      return frame;
    },
  };
  const element = { appendChild: (frame) => frames.push(frame) };
  runInNewContext(await answer.text(), { window, document, fetch, URL });
  const message = (source, data, origin = new URL(standIn.url).origin) => listeners.forEach((listener) => listener({ origin, source, data }));
  return { provider: window.Stripe, frames, element, message, listeners };
}

describe("the billing server's checkout sessions", () => {
  it("opens one session per paid checkout, for its enterprise, plan, period and currency", async () => {
    const enterprise = await wizardEnterprise();
    const first = await startCheckout(enterprise);
    const second = await startCheckout(enterprise, { ...PAID, plan_id: 2, interval: "month", coin: "brl" });
    expect(first.client_secret).not.toBe(second.client_secret);
    expect(first.publishable_key).toBe("pk_test_standin");
    expect((await sessions()).map(({ client_secret, enterprise: owner, plan, interval, coin, state }) => [client_secret, owner, plan, interval, coin, state])).toEqual([
      [first.client_secret, enterprise, "business", "year", "usd", "open"],
      [second.client_secret, enterprise, "starter", "month", "brl", "open"],
    ]);
  });

  it("completes a session once when paid: the enterprise takes the plan and its plan step is done; a declined card changes nothing", async () => {
    const enterprise = await wizardEnterprise();
    const { client_secret: secret } = await startCheckout(enterprise);

    const declined = await pay(secret, DECLINED_CARD);
    expect(declined).toMatchObject({ status: 402, body: { message: "Seu cartão foi recusado." } });
    expect((await sessions())[0].state).toBe("open");

    expect((await pay(secret, "4242 4242 4242 4242")).status).toBe(200);
    expect((await sessions())[0].state).toBe("complete");
    expect((await pay(secret, "4242424242424242")).status).toBe(409);
    const status = await call("GET", "/onboarding/status", { token: TOKEN, enterprise });
    expect(status.body).toMatchObject({ plan: "completed" });
    const detail = await call("GET", "/stripe/plan-details", { token: TOKEN, enterprise });
    expect(detail.body.data.plan.slug).toBe("business");
  });

  it("sets the free plan without a session and settles the plan step", async () => {
    const enterprise = await wizardEnterprise();
    expect(await startCheckout(enterprise, { ...PAID, plan_id: 1 })).toEqual({ skiped_stripe: true });
    expect(await sessions()).toEqual([]);
    expect((await call("GET", "/onboarding/status", { token: TOKEN, enterprise })).body).toMatchObject({ plan: "completed" });
  });
});

describe("the fake embedded checkout", () => {
  it("mounts the checkout page of an open secret in a frame and calls back once when the frame says it is paid", async () => {
    const enterprise = await wizardEnterprise();
    const { client_secret: secret, publishable_key: key } = await startCheckout(enterprise);
    const { provider, frames, element, message, listeners } = await loadScript();
    let completions = 0;
    const checkout = await provider(key).initEmbeddedCheckout({ clientSecret: secret, onComplete: () => (completions += 1) });
    checkout.mount(element);

    const [frame] = frames;
    const page = new URL(frame.src);
    expect([page.origin, page.searchParams.get("secret"), page.searchParams.get("origin")]).toEqual([new URL(standIn.url).origin, secret, PAGE_ORIGIN]);
    const served = await fetch(page);
    expect(served.headers.get("content-type")).toMatch(/^text\/html/);
    expect(await served.text()).toContain("Plano business (year, usd)");

    const paid = { type: "embedded-checkout.complete", secret };
    message({}, paid);
    message(frame.contentWindow, paid, PAGE_ORIGIN);
    message(frame.contentWindow, { ...paid, secret: "cs_other" });
    expect(completions).toBe(0);
    message(frame.contentWindow, paid);
    message(frame.contentWindow, paid);
    expect(completions).toBe(1);

    checkout.destroy();
    expect([frames.length, listeners.size]).toEqual([0, 0]);
  });

  it.each([
    ["an unknown secret", async () => "cs_test_unknown", 404],
    ["an expired secret", async (secret) => (await control("POST", `/checkout/sessions/${secret}/expire`), secret), 410],
    ["a completed secret", async (secret) => (await pay(secret, "4242424242424242"), secret), 409],
  ])("refuses to create a checkout for %s", async (_case, spoil, status) => {
    const enterprise = await wizardEnterprise();
    const secret = await spoil((await startCheckout(enterprise)).client_secret);
    const { provider } = await loadScript();
    await expect(provider("pk_test_standin").initEmbeddedCheckout({ clientSecret: secret, onComplete: () => undefined })).rejects.toThrow();
    expect((await fetch(billing(`/page?secret=${secret}`))).status).toBe(status);
    expect((await pay(secret, "4242424242424242")).status).toBe(status);
  });

  it("refuses a checkout for another publishable key", async () => {
    const { client_secret: secret } = await startCheckout(await wizardEnterprise());
    const { provider } = await loadScript();
    await expect(provider("pk_other").initEmbeddedCheckout({ clientSecret: secret })).rejects.toThrow("Chave publicável inválida.");
  });
});
