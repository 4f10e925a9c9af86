import { HttpResponse } from "msw";
import { describe, expect, it } from "vitest";
import { onlyRequest, recordRequests } from "../../test/requests";
import { settings } from "../settings";
import { disconnectSocialProvider, exchangeCode, linkSocialProvider, loginWithGoogle, register, signIn } from "./authService";

function answerWith(response: () => Response) {
  return recordRequests(settings.api_base_url, response);
}

describe("normalised errors", () => {
  it.each([
    [
      "the answer's status and message",
      () => HttpResponse.json({ message: "E-mail já cadastrado." }, { status: 422 }),
      { status: 422, message: "E-mail já cadastrado.", error: { message: "E-mail já cadastrado." } },
    ],
    [
      "the failure's message without one in the answer",
      () => HttpResponse.json({}, { status: 409 }),
      { status: 409, message: "Request failed with status code 409", error: {} },
    ],
    [
      "500 when there is no answer",
      () => HttpResponse.error(),
      { status: 500, message: "Network Error", error: expect.objectContaining({ name: "AxiosError" }) },
    ],
  ])("registration and code exchange reject with %s", async (_case, response, expected) => {
    answerWith(response);
    await expect(register({ name: "Bia" })).rejects.toEqual(expected);
    await expect(exchangeCode("c")).rejects.toEqual(expected);
  });

  it("the social calls add the recovery fields and prefer the provider's message", async () => {
    const body = {
      message: "Conta removida.",
      errors: { provider: ["Esta conta Google está ligada a outra conta."] },
      can_recover: true,
      deleted_at: "2025-02-01T10:00:00Z",
      email: "bia@example.com",
    };
    answerWith(() => HttpResponse.json(body, { status: 409 }));
    const expected = {
      status: 409,
      message: "Esta conta Google está ligada a outra conta.",
      error: body,
      can_recover: true,
      deleted_at: "2025-02-01T10:00:00Z",
      email: "bia@example.com",
    };
    await expect(loginWithGoogle({ credential: "x" })).rejects.toEqual(expected);
    await expect(linkSocialProvider("google", {})).rejects.toEqual(expected);
    await expect(disconnectSocialProvider("google")).rejects.toEqual(expected);
  });
});

describe("requests", () => {
  it("password sign-in sends the page's language and the invitation only when given", async () => {
    const bodies: unknown[] = [];
    recordRequests(settings.api_base_url, async (request) => {
      bodies.push(await request.json());
      return HttpResponse.json({ user: { id: 1 }, token: "t" });
    });
    await signIn({ email: "a@example.com", password: "p" });
    await signIn({ email: "a@example.com", password: "p", lang: "en", invite: "inv-1" });
    expect(bodies).toEqual([
      { email: "a@example.com", password: "p", lang: "pt-BR" },
      { email: "a@example.com", password: "p", lang: "en", invite: "inv-1" },
    ]);
  });

  it("registration adds the page's language unless the form gives one", async () => {
    const bodies: unknown[] = [];
    recordRequests(settings.api_base_url, async (request) => {
      bodies.push(await request.json());
      return HttpResponse.json({ id: 5 });
    });
    await register({ email: "a@example.com" });
    await register({ email: "a@example.com", lang: "en" });
    expect(bodies).toEqual([
      { email: "a@example.com", lang: "pt-BR" },
      { email: "a@example.com", lang: "en" },
    ]);
  });

  it("a provider name is one path segment", async () => {
    const seen = recordRequests(settings.api_base_url);
    await linkSocialProvider("../auth", {});
    expect(onlyRequest(seen).url.pathname).toBe("/api/auth/social/..%2Fauth/link");
  });
});
