import { render, screen } from "@testing-library/react";
import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { onlyRequest, recordRequests } from "../../test/requests";
import { signIn as storeSession } from "../../test/session";
import { setReportSink, type ErrorReport } from "../errorReportingScope";
import { setNavigator } from "../navigation";
import { setSocketIdReader } from "../realtimeSocketId";
import { settings } from "../settings";
import { toast, Toaster } from "../../kit/toast";
import { apiPath, pathSegment } from "./apiPath";
import { HttpClient } from "./HttpClient";
import { apiClient, billingClient } from "./clients";

const ENTERPRISE = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const OTHER_ENTERPRISE = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";
const ENVIRONMENT = "0d1e2f3a-4b5c-4d6e-8f7a-8b9c0d1e2f3a";

function signIn(token = "secret-token") {
  storeSession({ token });
}

function visit(path: string) {
  window.history.replaceState(null, "", path);
}

function scopeOf(request: { headers: Headers }) {
  return {
    enterprise: request.headers.get("X-Enterprise-Id"),
    environment: request.headers.get("X-Environment-Id"),
  };
}

beforeEach(() => {
  setSocketIdReader(null);
  setNavigator(vi.fn());
});

afterEach(() => {
  setNavigator(null);
  setReportSink(null);
  toast.dismiss();
});

describe("scope headers", () => {
  beforeEach(() => {
    signIn();
    visit(`/c/${ENTERPRISE}/e/${ENVIRONMENT}/k`);
  });

  it.each([
    ["/auth/me", true],
    ["/user-session", true],
    ["/cards/12", true],
    ["/enterprise/enjoy-by-mail/a/b", true],
    ["/auth", false],
    ["auth", false],
    ["/auth/authenticated", false],
    ["/user", false],
    ["/user-language", false],
    ["/users/last-enterprise?enterprise_uuid=x", false],
    ["/users/verify-currents", false],
    ["/enterprise/enjoy-by-mail/ana@example.com", false],
    ["/v2/enterprise/enjoy-by-mail/ana@example.com", false],
    ["/enterprise/accept-invite-by-uuid", false],
    ["/users/enterprise/accept-invite-by-uuid/", false],
  ])("%s carries them: %s", async (path, carries) => {
    const seen = recordRequests(settings.api_base_url);
    await apiClient.get(path);
    expect(scopeOf(onlyRequest(seen))).toEqual(
      carries ? { enterprise: ENTERPRISE, environment: ENVIRONMENT } : { enterprise: null, environment: null },
    );
  });

  it("takes a non-uuid enterprise segment from the tab's selection and the environment segment as written", async () => {
    window.sessionStorage.setItem("selectedEnterprise", JSON.stringify({ id: 3, uuid: OTHER_ENTERPRISE }));
    visit("/c/minha-empresa/e/quadro%20de%20vendas/k");
    const seen = recordRequests(settings.api_base_url);
    await apiClient.get("/auth/me");
    expect(scopeOf(onlyRequest(seen))).toEqual({ enterprise: OTHER_ENTERPRISE, environment: "quadro de vendas" });
  });

  it("uses a segment that does not decode as it stands", async () => {
    visit(`/c/${ENTERPRISE}/e/quadro%E0%A4/k`);
    const seen = recordRequests(settings.api_base_url);
    await apiClient.get("/cards");
    expect(scopeOf(onlyRequest(seen)).environment).toBe("quadro%E0%A4");
  });

  it("falls back to the tab's selection outside enterprise pages", async () => {
    window.sessionStorage.setItem("selectedEnterprise", JSON.stringify({ uuid: OTHER_ENTERPRISE }));
    window.sessionStorage.setItem("selectedEnvironment", JSON.stringify({ uuid: ENVIRONMENT }));
    visit("/manage-enterprises");
    const seen = recordRequests(settings.api_base_url);
    await apiClient.get("/cards");
    expect(scopeOf(onlyRequest(seen))).toEqual({ enterprise: OTHER_ENTERPRISE, environment: ENVIRONMENT });
  });

  it("keeps a scope header the caller passed empty", async () => {
    const seen = recordRequests(settings.api_base_url);
    await apiClient.post("/users/accept-invite/x", {}, { headers: { "x-enterprise-id": "" } });
    expect(scopeOf(onlyRequest(seen))).toEqual({ enterprise: "", environment: ENVIRONMENT });
  });

  it("sends none for an unauthenticated request, and adds them when the caller authenticates", async () => {
    window.localStorage.clear();
    const seen = recordRequests(settings.api_base_url);
    await apiClient.get("/cards");
    await apiClient.get("/cards", { headers: { Authorization: "Bearer own" } });
    expect(seen.map(scopeOf)).toEqual([
      { enterprise: null, environment: null },
      { enterprise: ENTERPRISE, environment: ENVIRONMENT },
    ]);
    expect(seen[1]?.headers.get("Authorization")).toBe("Bearer own");
  });

  it.each([
    ["a line break in the address", `/c/${ENTERPRISE}/e/abc%0D%0AX-Evil:%201/k`, null],
    ["a control character in the tab's selection", `/c/${ENTERPRISE}`, JSON.stringify({ uuid: "abc\u0000def" })],
  ])("leaves out an environment holding %s and still sends the request", async (_case, path, stored) => {
    if (stored) window.sessionStorage.setItem("selectedEnvironment", stored);
    visit(path);
    const seen = recordRequests(settings.api_base_url);
    await expect(apiClient.get("/cards")).resolves.toMatchObject({ status: 200 });
    expect(scopeOf(onlyRequest(seen))).toEqual({ enterprise: ENTERPRISE, environment: null });
  });
});

describe("token and socket id", () => {
  it("the API client sends the token, the socket id and cookies; a caller's own headers win", async () => {
    signIn("abc");
    setSocketIdReader(() => "123.456");
    const seen = recordRequests(settings.api_base_url);
    await apiClient.get("/cards");
    await apiClient.get("/cards", { headers: { Authorization: "Bearer other", "X-Socket-ID": "9.9" } });
    expect(seen.map((r) => [r.headers.get("Authorization"), r.headers.get("X-Socket-ID"), r.credentials])).toEqual([
      ["Bearer abc", "123.456", "include"],
      ["Bearer other", "9.9", "include"],
    ]);
  });

  it("the billing client sends the token and socket id but no scope headers and no cookies", async () => {
    signIn("abc");
    setSocketIdReader(() => "123.456");
    visit(`/c/${ENTERPRISE}/e/${ENVIRONMENT}`);
    const seen = recordRequests(settings.billing_api_base_url);
    await billingClient.get("/subscriptions");
    const request = onlyRequest(seen);
    expect(request.headers.get("Authorization")).toBe("Bearer abc");
    expect(request.headers.get("X-Socket-ID")).toBe("123.456");
    expect(scopeOf(request)).toEqual({ enterprise: null, environment: null });
    expect(request.credentials).not.toBe("include");
  });
});

describe("values from the address in API paths", () => {
  it("never lets '../auth' climb out of the path", async () => {
    signIn();
    visit("/c/..%2Fauth/e/..%2Fauth/k");
    const seen = recordRequests(settings.api_base_url);
    await apiClient.get(apiPath`/environment/${"../auth"}/pipelines`);
    const request = onlyRequest(seen);
    expect(request.url.pathname).toBe("/api/environment/..%2Fauth/pipelines");
    expect(scopeOf(request).enterprise).toBeNull();
  });

  it.each(["", ".", ".."])("refuses %j as a path segment", (value) => {
    expect(() => pathSegment(value)).toThrow(/path segment/);
  });
});

describe("expired session", () => {
  function failWith(status: number) {
    recordRequests(settings.api_base_url, () => HttpResponse.json({ message: "no" }, { status }));
  }

  it("shows the toast and calls the logout handler on a 401 while signed in", async () => {
    render(<Toaster />);
    signIn();
    failWith(401);
    const client = new HttpClient(settings.api_base_url);
    const logout = vi.fn();
    client.setLogoutHandler(logout);

    await expect(client.get("/cards")).rejects.toMatchObject({ response: { status: 401 } });
    expect(logout).toHaveBeenCalledTimes(1);
    expect(await screen.findByText("Sessão expirada. Fazendo logout...")).toBeInTheDocument();
  });

  it.each([
    ["an /auth path", "/auth/me", true, 401],
    ["no stored token", "/cards", false, 401],
    ["another status", "/cards", true, 403],
  ])("leaves the session alone for %s", async (_case, path, signedIn, status) => {
    if (signedIn) signIn();
    failWith(status);
    const client = new HttpClient(settings.api_base_url);
    const logout = vi.fn();
    client.setLogoutHandler(logout);
    const error = vi.spyOn(toast, "error");

    await expect(client.get(path)).rejects.toMatchObject({ response: { status } });
    expect(logout).not.toHaveBeenCalled();
    expect(error).not.toHaveBeenCalled();
  });

  it.each([
    ["no session", null],
    ["an earlier session", "old-token"],
  ])("leaves a session begun while a request sent under %s was out alone", async (_case, sentToken) => {
    if (sentToken) signIn(sentToken);
    recordRequests(settings.api_base_url, () => {
      signIn("new-token");
      return HttpResponse.json({ message: "no" }, { status: 401 });
    });
    const client = new HttpClient(settings.api_base_url);
    const logout = vi.fn();
    client.setLogoutHandler(logout);

    await expect(client.get("/sync")).rejects.toMatchObject({ response: { status: 401 } });
    expect(logout).not.toHaveBeenCalled();
  });
});

describe("error reporting", () => {
  it("reports a failed request once, with its method, address and status", async () => {
    const reports: ErrorReport[] = [];
    setReportSink((report) => reports.push(report));
    recordRequests(settings.api_base_url, () => HttpResponse.json({ message: "boom" }, { status: 500 }));

    const failure = await apiClient.post("/cards", {}).catch((error: unknown) => error);
    expect(reports).toHaveLength(1);
    expect(reports[0]).toMatchObject({
      error: failure,
      tags: { source: "http-client.interceptor", "http.method": "POST", "http.url": "/cards", "http.status": "500" },
      contexts: { response: { status: 500, data: { message: "boom" } } },
      fingerprint: ["http-client", "POST", "/cards", "500"],
    });
  });

  it("reports a network failure without an answer", async () => {
    const reports: ErrorReport[] = [];
    setReportSink((report) => reports.push(report));
    recordRequests(settings.api_base_url, () => HttpResponse.error());

    await expect(apiClient.get("/cards")).rejects.toThrow();
    expect(reports[0]?.fingerprint).toEqual(["http-client", "GET", "/cards", "network-error"]);
    expect(reports[0]?.tags["http.status"]).toBeUndefined();
  });
});
