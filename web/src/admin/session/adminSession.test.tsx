import { QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { http, HttpResponse } from "msw";
import { describe, expect, it, vi } from "vitest";
import { settings } from "../../core/settings";
import { answerApi, type ApiAnswer } from "../../test/apiAnswers";
import { server } from "../../test/server";
import { adminHttpClient } from "../adminHttpClient";
import { MARTA, MARTA_TOKEN, STAFF_SESSION, newQueryClient, renderConsole, shownAddress, storeStaffSession } from "../testing";
import { AdminAuthProvider, useAdminAuth } from "./AdminAuthProvider";
import { ADMIN_TOKEN_KEY, isAdminTokenExpired } from "./adminSessionStore";

const NOW = Date.parse("2026-03-10T12:00:00Z");

describe("expiry of the stored token", () => {
  it.each([
    ["2026-03-10T11:59:59Z", true],
    ["2026-03-10T12:00:00Z", true],
    ["2026-03-10T12:00:01Z", false],
    [null, false],
    ["amanhã", true],
    ["", true],
  ])("%j expired: %s", (expiresAt, expired) => {
    expect(isAdminTokenExpired(expiresAt, NOW)).toBe(expired);
  });
});

function SessionProbe() {
  const { user, isLoading, isAuthenticated } = useAdminAuth();
  if (isLoading) return <p>loading</p>;
  return <p data-testid="session">{isAuthenticated ? `signed in: ${user?.name ?? ""}` : "signed out"}</p>;
}

function renderProvider() {
  render(
    <QueryClientProvider client={newQueryClient()}>
      <AdminAuthProvider>
        <SessionProbe />
      </AdminAuthProvider>
    </QueryClientProvider>,
  );
  return screen.findByTestId("session").then((element) => element.textContent);
}

describe("refresh at page load", () => {
  const failing = (status: number): ApiAnswer => () => HttpResponse.json({ message: "no" }, { status });
  it.each<[string, string, boolean, ApiAnswer]>([
    ["200", "signed in: Marta Lima", true, () => HttpResponse.json({ user: MARTA })],
    ["401", "signed out", false, failing(401)],
    ["403", "signed out", false, failing(403)],
    ["500", "signed out", true, failing(500)],
    ["a network error", "signed out", true, () => HttpResponse.error()],
  ])("%s: %s, token kept: %s", async (_outcome, shown, kept, answer) => {
    storeStaffSession();
    answerApi({ "GET /admin/auth/me": answer });
    expect(await renderProvider()).toBe(shown);
    expect(window.localStorage.getItem(ADMIN_TOKEN_KEY)).toBe(kept ? MARTA_TOKEN : null);
  });

  it.each(["2020-01-01T00:00:00Z", "soon"])("removes a token expiring %j without a request", async (expiresAt) => {
    storeStaffSession(MARTA_TOKEN, expiresAt);
    const calls = answerApi({});
    expect(await renderProvider()).toBe("signed out");
    expect(calls).toEqual([]);
    expect(window.localStorage.getItem(ADMIN_TOKEN_KEY)).toBeNull();
  });

  it("throws its message outside the provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => render(<SessionProbe />)).toThrow("useAdminAuth deve ser usado dentro de AdminAuthProvider");
  });
});

describe("two 401 answers at once", () => {
  it("clear the session and the console's queries once", async () => {
    storeStaffSession();
    const { queryClient } = renderConsole("/admin/dashboard");
    answerApi({ ...STAFF_SESSION, "GET /admin/dashboard/signups": () => HttpResponse.json({ message: "no" }, { status: 401 }) });
    expect(await shownAddress()).toBe("/admin/dashboard");
    queryClient.setQueryData(["admin", "dashboard", "growth"], { total: 1 });
    queryClient.setQueryData(["chats"], []);
    const removals = vi.spyOn(queryClient, "removeQueries");

    await Promise.all([1, 2].map(() => adminHttpClient.get("/admin/dashboard/signups").catch(() => undefined)));
    expect(await screen.findByRole("heading", { name: "Painel Oxel" })).toBeInTheDocument();
    expect(removals).toHaveBeenCalledTimes(1);
    expect(queryClient.getQueryData(["admin", "dashboard", "growth"])).toBeUndefined();
    expect(queryClient.getQueryData(["chats"])).toEqual([]);
  });
});

async function signInThroughPage(email = "  marta@staff.example.com ", password = "senha-do-painel") {
  await userEvent.type(await screen.findByLabelText("E-mail"), email);
  await userEvent.type(screen.getByLabelText("Senha"), password);
  await userEvent.click(screen.getByRole("button", { name: "Entrar no painel" }));
}

describe("the sign-in page", () => {
  it("signs in with the trimmed e-mail and returns to the guarded address with its query", async () => {
    const calls = answerApi({
      ...STAFF_SESSION,
      "POST /admin/auth/login": () => HttpResponse.json({ token: MARTA_TOKEN, expires_at: "2099-01-01T00:00:00Z", user: MARTA }),
    });
    renderConsole("/admin/espacos?page=2");
    await signInThroughPage();
    expect(await shownAddress()).toBe("/admin/espacos?page=2");
    expect(calls.find((call) => call.path === "/admin/auth/login")?.body).toEqual({ email: "marta@staff.example.com", password: "senha-do-painel" });
    expect(window.localStorage.getItem(ADMIN_TOKEN_KEY)).toBe(MARTA_TOKEN);
  });

  it.each([
    [401, { message: "Conta bloqueada." }, "Conta bloqueada."],
    [401, {}, "Credenciais inválidas."],
    [403, {}, "Acesso restrito a administradores."],
    [500, {}, "Não foi possível entrar no painel."],
    [null, {}, "Não foi possível entrar no painel."],
  ])("a %s answer %j shows %j", async (status, body, text) => {
    server.use(
      http.post(`${settings.api_base_url}/admin/auth/login`, () =>
        status === null ? HttpResponse.error() : HttpResponse.json(body, { status }),
      ),
    );
    renderConsole("/admin/login");
    await signInThroughPage();
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.getByRole("button", { name: "Entrar no painel" })).toBeEnabled();
  });

  it("disables the form while sending", async () => {
    let answer: (response: Response) => void = () => undefined;
    server.use(http.post(`${settings.api_base_url}/admin/auth/login`, () => new Promise<Response>((resolve) => (answer = resolve))));
    renderConsole("/admin/login");
    await signInThroughPage();
    expect(await screen.findByRole("button", { name: "Entrando…" })).toBeDisabled();
    expect(screen.getByLabelText("E-mail")).toBeDisabled();
    answer(HttpResponse.json({}, { status: 401 }));
    await waitFor(() => expect(screen.getByLabelText("E-mail")).toBeEnabled());
  });
});
