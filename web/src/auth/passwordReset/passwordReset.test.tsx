import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { beforeAll, describe, expect, it } from "vitest";
import { answerApi, answerEmpty, type AnswerTable } from "../../test/apiAnswers";
import { landedOn, pageCalls, renderPage, stubElementFromPoint } from "../authTestFrame";
import ForgotPasswordPage from "./ForgotPasswordPage";
import ResetPasswordPage from "./ResetPasswordPage";

beforeAll(stubElementFromPoint);

const EMAIL = "ana@example.com";
const INVALID = "Código inválido.";
const EXPIRED = "Código expirado. Solicite um novo.";
const RESET_FAILED = "Erro ao alterar senha. Verifique se o link/token é válido.";

const refuse = (status: number) => () => HttpResponse.json({ message: "no" }, { status });

function openForgot(routes: AnswerTable = {}) {
  const calls = answerApi({ "POST /auth/reset-password": answerEmpty, ...routes });
  renderPage(<ForgotPasswordPage />, "/forgot-password", "/forgot-password");
  return calls;
}

/** Asks for a code and waits for the code step. */
async function requestCode() {
  const user = userEvent.setup({ delay: null });
  await user.type(screen.getByLabelText("E-mail"), EMAIL);
  await user.click(screen.getByRole("button", { name: "Enviar código" }));
  await screen.findByRole("button", { name: "Resetar senha" });
  return user;
}

async function setNewPassword(user: ReturnType<typeof userEvent.setup>, password = "nova-senha", confirm = password) {
  await user.type(await screen.findByLabelText("Nova senha"), password);
  await user.type(screen.getByLabelText("Confirme a nova senha"), confirm);
  await user.click(screen.getByRole("button", { name: "Alterar senha" }));
}

describe("asking for a code", () => {
  it.each([
    ["a known address", answerEmpty],
    ["an address the server says is unknown", refuse(404)],
    ["a failed request", refuse(500)],
  ])("shows the code step for %s, the address locked", async (_case, answer) => {
    const calls = openForgot({ "POST /auth/reset-password": answer });
    await requestCode();
    expect(screen.getByLabelText("E-mail")).toHaveAttribute("readonly");
    expect(screen.getByRole("textbox", { name: "Código de verificação" })).toBeInTheDocument();
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
    expect(calls.find((call) => call.path === "/auth/reset-password")?.body).toEqual({ email: EMAIL, lang: "pt-BR" });
  });

  it("refuses an address that is not an e-mail without asking", async () => {
    const calls = openForgot();
    const user = userEvent.setup({ delay: null });
    await user.type(screen.getByLabelText("E-mail"), "ana.example.com");
    await user.click(screen.getByRole("button", { name: "Enviar código" }));
    expect(await screen.findByText("Digite um e-mail válido!")).toBeInTheDocument();
    expect(pageCalls(calls)).toEqual([]);
  });
});

describe("the code", () => {
  it("validates a full code without the button, then sets the password with it", async () => {
    const calls = openForgot({ "POST /auth/reset-password/validate": answerEmpty, "POST /auth/change-password": answerEmpty });
    const user = await requestCode();
    await user.keyboard("abc123");
    expect(await screen.findByRole("heading", { name: "Redefinir senha" })).toBeInTheDocument();
    expect(calls.find((call) => call.path === "/auth/reset-password/validate")?.body).toEqual({ token_reset_password: "ABC123" });

    await setNewPassword(user);
    expect(await screen.findByRole("heading", { name: "Senha redefinida" })).toBeInTheDocument();
    expect(screen.getByText("Tudo certo")).toBeInTheDocument();
    expect(calls.find((call) => call.path === "/auth/change-password")?.body).toEqual({ token_reset_password: "ABC123", password: "nova-senha" });
    await user.click(screen.getByRole("link", { name: "Voltar para o Login" }));
    expect(await landedOn()).toBe("/login");
  });

  it("goes back from the password step to a new request", async () => {
    openForgot({ "POST /auth/reset-password/validate": answerEmpty });
    const user = await requestCode();
    await user.keyboard("ABC123");
    await user.click(await screen.findByRole("button", { name: "Voltar" }));
    expect(await screen.findByRole("button", { name: "Enviar código" })).toBeEnabled();
    expect(screen.getByLabelText("E-mail")).toHaveValue(EMAIL);
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
  });

  it("asks for the whole code when the button is pressed with fewer characters", async () => {
    const calls = openForgot();
    const user = await requestCode();
    await user.keyboard("ab1");
    await user.click(screen.getByRole("button", { name: "Resetar senha" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("Digite o código de 6 caracteres");
    expect(pageCalls(calls)).toEqual(["POST /auth/reset-password"]);
  });

  it.each([
    [410, EXPIRED],
    [404, INVALID],
    [500, INVALID],
  ])("tells a check answered %s: %s", async (status, text) => {
    openForgot({ "POST /auth/reset-password/validate": refuse(status) });
    const user = await requestCode();
    await user.keyboard("ABC123");
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.getByLabelText("E-mail")).toHaveValue(EMAIL);
  });

  it.each([
    [404, INVALID],
    [410, EXPIRED],
    [500, RESET_FAILED],
  ])("sends the user back to the request step when the change is answered %s", async (status, text) => {
    openForgot({ "POST /auth/reset-password/validate": answerEmpty, "POST /auth/change-password": refuse(status) });
    const user = await requestCode();
    await user.keyboard("ABC123");
    await setNewPassword(user);
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.getByRole("button", { name: "Enviar código" })).toBeEnabled();
    expect(screen.getByLabelText("E-mail")).toHaveValue(EMAIL);
    expect(screen.getByLabelText("E-mail")).not.toHaveAttribute("readonly");
  });
});

describe("the reset link", () => {
  function openReset(path: string, routes: AnswerTable = {}) {
    const calls = answerApi(routes);
    renderPage(<ResetPasswordPage />, "/reset-password", path);
    return calls;
  }

  it("without a token goes to the sign-in page", async () => {
    openReset("/reset-password");
    expect(await landedOn()).toBe("/login");
  });

  it("checks the new password under its fields before sending", async () => {
    const calls = openReset("/reset-password?token=TOK123");
    const user = userEvent.setup({ delay: null });
    await setNewPassword(user, "abcdef", "abcdeg");
    expect(await screen.findByLabelText("Confirme a nova senha")).toHaveAccessibleDescription("As senhas não coincidem");
    await user.clear(screen.getByLabelText("Nova senha"));
    await user.type(screen.getByLabelText("Nova senha"), "abc");
    await user.click(screen.getByRole("button", { name: "Alterar senha" }));
    await waitFor(() => expect(screen.getByLabelText("Nova senha")).toHaveAccessibleDescription("A senha deve ter no mínimo 6 caracteres."));
    expect(pageCalls(calls)).toEqual([]);
  });

  it("sets the password with the token, and shows a refusal above the form keeping what was typed", async () => {
    let answer = refuse(410);
    const calls = openReset("/reset-password?token=TOK123", { "POST /auth/change-password": () => answer() });
    const user = userEvent.setup({ delay: null });
    await setNewPassword(user);
    expect(await screen.findByRole("alert")).toHaveTextContent(RESET_FAILED);
    expect(screen.getByLabelText("Nova senha")).toHaveValue("nova-senha");

    answer = () => HttpResponse.json({ message: "ok" });
    await user.click(screen.getByRole("button", { name: "Alterar senha" }));
    expect(await screen.findByRole("heading", { name: "Senha redefinida" })).toBeInTheDocument();
    expect(calls.filter((call) => call.path === "/auth/change-password").map((call) => call.body)).toEqual([
      { token_reset_password: "TOK123", password: "nova-senha" },
      { token_reset_password: "TOK123", password: "nova-senha" },
    ]);
  });
});
