import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { testTranslations } from "../kit/testing/renderKit";
import { settings } from "../core/settings";
import { toast, Toaster } from "../kit/toast";
import { installFakeShell } from "../test/fakeShell";
import { landedOn, pageCalls, renderPage, SIGN_IN_ANSWER, storeSession, stubElementFromPoint } from "./authTestFrame";
import { GoogleSignInButton } from "./google/GoogleSignInButton";
import { buildGoogleAuthUrl, setGoogleIntent } from "./google/googleAuth";
import GoogleCallbackPage from "./GoogleCallbackPage";
import { answerApi, type AnswerTable } from "../test/apiAnswers";

beforeAll(stubElementFromPoint);
afterEach(() => toast.dismiss());

/** Starts a flow in this tab as the button does and answers the state Google would return. */
async function startFlow(intent: "login" | "link" = "login"): Promise<string> {
  setGoogleIntent(intent);
  return new URL(await buildGoogleAuthUrl("web")).searchParams.get("state") ?? "";
}

function openCallback(query: string, routes: AnswerTable = {}) {
  const calls = answerApi(routes);
  renderPage(<GoogleCallbackPage />, "/auth/callback", `/auth/callback?${query}`);
  return calls;
}

describe("returning from Google", () => {
  it("trades the code with the verifier, signs in and lands home", async () => {
    const state = await startFlow();
    const verifier = (JSON.parse(window.sessionStorage.getItem("google_oauth_pkce") ?? "{}") as { codeVerifier: string }).codeVerifier;
    const calls = openCallback(`code=c0de&state=${state}`, { "POST /auth/social/google": () => HttpResponse.json(SIGN_IN_ANSWER) });
    expect(screen.getByText("Confirmando sua identidade...")).toBeInTheDocument();
    expect(await landedOn()).toBe("/");
    expect(window.localStorage.getItem("token")).toBe("token-ana");
    expect(calls.map((call) => [call.path, call.body])).toEqual([
      [
        "/auth/social/google",
        { code: "c0de", code_verifier: verifier, redirect_uri: `${window.location.origin}/auth/callback`, client_id: settings.google_client_id_web },
      ],
    ]);
    expect(window.sessionStorage.getItem("google_oauth_pkce")).toBeNull();
    expect(window.sessionStorage.getItem("google_oauth_intent")).toBeNull();
  });

  it.each([
    [
      "a state that is not this tab's",
      async () => {
        await startFlow();
        return "code=c0de&state=forged";
      },
      "state inválido no retorno do Google",
    ],
    ["a second opening", async () => "code=c0de&state=whatever", "Sessão de login com Google expirada"],
    ["Google's refusal", async () => `error=access_denied&state=${await startFlow()}`, "Não foi possível entrar com o Google."],
    ["no code", async () => `state=${await startFlow()}`, "Não foi possível entrar com o Google."],
  ])("ends in the error state without asking the server for %s", async (_case, query, message) => {
    const calls = openCallback(await query());
    expect(await screen.findByRole("alert")).toHaveTextContent(message);
    expect(calls).toEqual([]);
    await userEvent.setup().click(screen.getByRole("button", { name: "Ir para o login" }));
    expect(await landedOn()).toBe("/login");
  });

  it("shows the server's refusal with the way back to the sign-in page", async () => {
    const state = await startFlow();
    openCallback(`code=c0de&state=${state}`, {
      "POST /auth/social/google": () => HttpResponse.json({ errors: { provider: ["Conta Google não verificada."] } }, { status: 422 }),
    });
    expect(await screen.findByRole("alert")).toHaveTextContent("Conta Google não verificada.");
    expect(screen.getByRole("button", { name: "Ir para o login" })).toBeInTheDocument();
  });

  it("offers the recovery of an account being deleted, whose way back is the sign-in page", async () => {
    const state = await startFlow();
    openCallback(`code=c0de&state=${state}`, {
      "POST /auth/social/google": () =>
        HttpResponse.json({ can_recover: true, message: "Restam 1 dia.", email: "ana@example.com", deleted_at: "2025-03-05T14:07:00" }, { status: 403 }),
      "POST /account/request-recovery": () => HttpResponse.json({ message: "down" }, { status: 500 }),
    });
    expect(await screen.findByText("Sua conta está em processo de exclusão, você tem 1 dia para recuperá-la.")).toBeInTheDocument();
    expect(screen.queryByText("Solicitação em")).not.toBeInTheDocument();
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Recuperar minha conta" }));
    expect(await screen.findByText("Ocorreu um erro inesperado.")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Ir para o login" }));
    expect(await landedOn()).toBe("/login");
  });
});

describe("linking the account", () => {
  it("links Google, refreshes the user and goes home with the confirmation", async () => {
    storeSession();
    const state = await startFlow("link");
    const calls = openCallback(`code=c0de&state=${state}`, {
      "GET /auth/me": () => HttpResponse.json({ ...SIGN_IN_ANSWER.user, social_providers: ["google"] }),
      "POST /auth/social/google/link": () => HttpResponse.json({}),
    });
    expect(await landedOn()).toBe("/");
    expect(screen.getByText("Conta Google conectada.")).toBeInTheDocument();
    expect(pageCalls(calls)).toEqual(["POST /auth/social/google/link"]);
    await waitFor(() => expect(window.localStorage.getItem("user")).toContain("google"));
  });

  it("after a failed link offers the way back home", async () => {
    storeSession();
    const state = await startFlow("link");
    openCallback(`code=c0de&state=${state}`, {
      "GET /auth/me": () => HttpResponse.json(SIGN_IN_ANSWER.user),
      "POST /auth/social/google/link": () => HttpResponse.json({ message: "Já vinculada." }, { status: 409 }),
    });
    expect(await screen.findByRole("alert")).toHaveTextContent("Já vinculada.");
    await userEvent.setup().click(screen.getByRole("button", { name: "Voltar" }));
    expect(await landedOn()).toBe("/");
  });
});

describe("the Google button", () => {
  it("inside the shell opens the authorisation in the system browser", async () => {
    const shell = installFakeShell({ "plugin:shell|open": null });
    render(
      <I18nextProvider i18n={testTranslations()}>
        <GoogleSignInButton />
        <Toaster />
      </I18nextProvider>,
    );
    await userEvent.setup().click(screen.getByRole("button", { name: "Google" }));
    await waitFor(() => expect(shell.callsOf("plugin:shell|open")).toHaveLength(1));
    const opened = new URL(String(shell.callsOf("plugin:shell|open")[0]?.path));
    expect(opened.origin + opened.pathname).toBe(settings.google_auth_url);
    expect(opened.searchParams.get("redirect_uri")).toBe("oxel://app/auth/callback");
    expect(opened.searchParams.get("client_id")).toBe(settings.google_client_id_desktop);
    expect(window.sessionStorage.getItem("google_oauth_intent")).toBe("login");
    expect(screen.getByRole("button", { name: "Google" })).toBeEnabled();
  });
});
