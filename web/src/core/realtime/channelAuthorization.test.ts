import { HttpResponse, http } from "msw";
import { describe, expect, it } from "vitest";
import { server } from "../../test/server";
import { signIn } from "../../test/session";
import { apiAuthorizationHeaders, billingAuthorizationHeaders, channelAuthorizer } from "./channelAuthorization";

const IN_ADDRESS = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const STORED = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";
const ENDPOINT = "https://api.oxel.test/api/broadcasting/auth";

function selectEnterprise(uuid: string) {
  window.sessionStorage.setItem("selectedEnterprise", JSON.stringify({ id: 3, uuid }));
}

function authorise(): Promise<{ error: Error | null; answer: unknown }> {
  const authorizer = channelAuthorizer(ENDPOINT, apiAuthorizationHeaders);
  return new Promise((resolve) =>
    authorizer({ socketId: "1.2", channelName: "private-prod.user.1" }, (error, answer) => resolve({ error, answer })),
  );
}

describe("authorisation headers", () => {
  it.each([
    ["the uuid in the address", `/c/${IN_ADDRESS}/e/7`, IN_ADDRESS],
    ["the stored selection when the address holds no valid uuid", "/c/not-a-uuid/e/7", STORED],
    ["the stored selection outside an enterprise's pages", "/settings", STORED],
  ])("name the enterprise by %s", (_case, path, expected) => {
    window.history.replaceState(null, "", path);
    selectEnterprise(STORED);
    expect(apiAuthorizationHeaders()["X-Enterprise-Id"]).toBe(expected);
  });

  it("carry the bearer token when one is stored, and no enterprise when none is known", () => {
    expect(apiAuthorizationHeaders()).toEqual({ "Content-Type": "application/json" });
    signIn();
    expect(apiAuthorizationHeaders()).toEqual({ "Content-Type": "application/json", Authorization: "Bearer token-ana" });
  });

  it("carry no enterprise to the billing server", () => {
    signIn();
    window.history.replaceState(null, "", `/c/${IN_ADDRESS}`);
    expect(billingAuthorizationHeaders()).toEqual({ "Content-Type": "application/json", Authorization: "Bearer token-ana" });
  });
});

describe("the authorisation request", () => {
  it("posts the socket id and the channel name, and hands over the answer whatever its status", async () => {
    let body: unknown;
    server.use(
      http.post(ENDPOINT, async ({ request }) => {
        body = await request.json();
        return HttpResponse.json({ message: "This action is unauthorized." }, { status: 403 });
      }),
    );
    expect(await authorise()).toEqual({ error: null, answer: { message: "This action is unauthorized." } });
    expect(body).toEqual({ socket_id: "1.2", channel_name: "private-prod.user.1" });
  });

  it.each([
    ["no answer", () => HttpResponse.error()],
    ["an unreadable body", () => new HttpResponse("<html>", { status: 502 })],
  ])("hands over %s as the error", async (_case, answer) => {
    server.use(http.post(ENDPOINT, answer));
    const { error, answer: data } = await authorise();
    expect(error).toBeInstanceOf(Error);
    expect(data).toBeNull();
  });
});
