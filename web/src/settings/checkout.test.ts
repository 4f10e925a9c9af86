import { http, HttpResponse } from "msw";
import { describe, expect, it } from "vitest";
import { settings } from "../core/settings";
import { server } from "../test/server";
import { checkout, type CheckoutRequest } from "./checkout";

const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const BETA = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";
const REQUEST: CheckoutRequest = { planId: 3, interval: "year", coin: "brl" };

interface Seen {
  body: unknown;
  enterprise: string | null;
}

function answerCheckout(answer: () => Response): Seen[] {
  const seen: Seen[] = [];
  server.use(
    http.post(`${settings.billing_api_base_url}/checkout`, async ({ request }) => {
      seen.push({ body: await request.json(), enterprise: request.headers.get("X-Enterprise-Id") });
      return answer();
    }),
  );
  return seen;
}

describe("checkout", () => {
  it("asks the billing server for an embedded checkout of the given enterprise and answers its data", async () => {
    window.history.replaceState(null, "", `/c/${ACME}/settings/transactions`);
    const data = { client_secret: "cs_1", publishable_key: "pk_1" };
    const seen = answerCheckout(() => HttpResponse.json({ data }));

    await expect(checkout({ ...REQUEST, enterpriseUuid: BETA })).resolves.toEqual(data);
    expect(seen).toEqual([{ body: { plan_id: 3, interval: "year", ui_mode: "embedded", coin: "brl" }, enterprise: BETA }]);
  });

  it.each([
    ["the address", `/c/${ACME}/settings`, null, ACME],
    ["the stored selection", "/manage-enterprises", JSON.stringify({ uuid: BETA }), BETA],
    ["nowhere", "/manage-enterprises", null, null],
  ])("takes the current enterprise from %s", async (_case, address, stored, expected) => {
    window.history.replaceState(null, "", address);
    if (stored) window.sessionStorage.setItem("selectedEnterprise", stored);
    const seen = answerCheckout(() => HttpResponse.json({ data: { skiped_stripe: true } }));

    await expect(checkout(REQUEST)).resolves.toEqual({ skiped_stripe: true });
    expect(seen[0]?.enterprise).toBe(expected);
  });

  it.each([
    ["the server's failure", () => HttpResponse.json({ message: "Plano inválido", errors: { plan_id: ["x"] } }, { status: 422 }), { status: 422, message: "Plano inválido", errors: { plan_id: ["x"] } }],
    ["a failure without a message", () => HttpResponse.json({}, { status: 503 }), { status: 503, message: "Erro desconhecido", errors: undefined }],
    ["a lost connection", () => HttpResponse.error(), { status: 500, message: "Erro desconhecido", errors: undefined }],
  ])("rejects with status, message and errors for %s", async (_case, answer, expected) => {
    answerCheckout(answer);
    await expect(checkout(REQUEST)).rejects.toEqual(expected);
  });
});
