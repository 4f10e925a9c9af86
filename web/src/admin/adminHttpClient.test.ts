import { HttpResponse } from "msw";
import { afterEach, describe, expect, it, vi } from "vitest";
import { apiClient } from "../core/http/clients";
import { clearSignedOutData } from "../core/session/signOutCleanup";
import { answerApi } from "../test/apiAnswers";
import { onlyRequest } from "../test/requests";
import { signIn } from "../test/session";
import { adminHttpClient } from "./adminHttpClient";
import { ADMIN_TOKEN_EXPIRES_AT_KEY, ADMIN_TOKEN_KEY } from "./session/adminSessionStore";
import { MARTA_TOKEN, storeStaffSession } from "./testing";

const ENTERPRISE = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const ENVIRONMENT = "0d1e2f3a-4b5c-4d6e-8f7a-8b9c0d1e2f3a";

function signInBoth() {
  signIn({ token: "token-ana" });
  storeStaffSession();
  window.history.replaceState(null, "", `/c/${ENTERPRISE}/e/${ENVIRONMENT}/k`);
}

const unauthorized = () => HttpResponse.json({ message: "Unauthenticated." }, { status: 401 });

afterEach(() => {
  adminHttpClient.setOnUnauthorized(() => undefined);
  apiClient.setLogoutHandler(() => undefined);
});

describe("the console's requests", () => {
  it("carry the console's bearer in place of any other, JSON headers, no scope headers and no cookies", async () => {
    signInBoth();
    const calls = answerApi({ "GET /admin/dashboard/signups": () => HttpResponse.json({}) });
    await adminHttpClient.get("/admin/dashboard/signups", { headers: { Authorization: "Bearer token-ana" } });
    const request = onlyRequest(calls);
    expect(request.headers.get("Authorization")).toBe(`Bearer ${MARTA_TOKEN}`);
    expect(request.headers.get("Accept")).toBe("application/json");
    expect([request.headers.get("X-Enterprise-Id"), request.headers.get("X-Environment-Id")]).toEqual([null, null]);
    expect(request.credentials).not.toBe("include");
  });

  it("carry no bearer at all without a console session, even with a user signed in", async () => {
    signIn({ token: "token-ana" });
    const calls = answerApi({ "POST /admin/auth/login": () => HttpResponse.json({}) });
    await adminHttpClient.post("/admin/auth/login", { email: "a@b.c", password: "x" });
    expect(onlyRequest(calls).headers.get("Authorization")).toBeNull();
  });

  it("leave the users' requests alone: apiClient never sends the console's token", async () => {
    signInBoth();
    const calls = answerApi({ "GET /cards/12": () => HttpResponse.json({}) });
    await apiClient.get("/cards/12");
    expect(onlyRequest(calls).headers.get("Authorization")).toBe("Bearer token-ana");
  });
});

describe("the two sessions' 401s", () => {
  it("a console 401 ends the console session only, and passes the failure on without the token", async () => {
    signInBoth();
    const consoleHandler = vi.fn();
    const usersLogout = vi.fn();
    adminHttpClient.setOnUnauthorized(consoleHandler);
    apiClient.setLogoutHandler(usersLogout);
    answerApi({ "GET /admin/auth/me": unauthorized });

    const failure: unknown = await adminHttpClient.get("/admin/auth/me").catch((error: unknown) => error);
    expect(consoleHandler).toHaveBeenCalledTimes(1);
    expect(usersLogout).not.toHaveBeenCalled();
    expect([window.localStorage.getItem(ADMIN_TOKEN_KEY), window.localStorage.getItem(ADMIN_TOKEN_EXPIRES_AT_KEY)]).toEqual([null, null]);
    expect(window.localStorage.getItem("token")).toBe("token-ana");
    expect(JSON.stringify((failure as { config: unknown }).config)).not.toContain(MARTA_TOKEN);
  });

  it("a users' 401 leaves the console session and its handler alone", async () => {
    signInBoth();
    const consoleHandler = vi.fn();
    const usersLogout = vi.fn();
    adminHttpClient.setOnUnauthorized(consoleHandler);
    apiClient.setLogoutHandler(usersLogout);
    answerApi({ "GET /cards/12": unauthorized });

    await apiClient.get("/cards/12").catch(() => undefined);
    expect(usersLogout).toHaveBeenCalledTimes(1);
    expect(consoleHandler).not.toHaveBeenCalled();
    expect(window.localStorage.getItem(ADMIN_TOKEN_KEY)).toBe(MARTA_TOKEN);
  });

  it("the users' sign-out keeps the console's two keys and nothing else of local storage", async () => {
    signInBoth();
    const expiry = window.localStorage.getItem(ADMIN_TOKEN_EXPIRES_AT_KEY);
    await clearSignedOutData();
    expect(window.localStorage.getItem(ADMIN_TOKEN_KEY)).toBe(MARTA_TOKEN);
    expect(window.localStorage.getItem(ADMIN_TOKEN_EXPIRES_AT_KEY)).toBe(expiry);
    expect(Object.keys(window.localStorage).sort()).toEqual([ADMIN_TOKEN_KEY, ADMIN_TOKEN_EXPIRES_AT_KEY].sort());
  });
});
