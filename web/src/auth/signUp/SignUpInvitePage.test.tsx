import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { toast } from "../../kit/toast";
import { answerApi, type AnswerTable } from "../../test/apiAnswers";
import { landedOn, pageCalls, renderPage, SESSION_ROUTES, SIGN_IN_ANSWER, storeSession, stubResizeObserver } from "../authTestFrame";
import ReferralInvitePage from "./ReferralInvitePage";
import SignUpInvitePage from "./SignUpInvitePage";

beforeAll(stubResizeObserver);
afterEach(() => toast.dismiss());

const INVITE = "inv-7";
const INVITED = "convidada@example.com";
const PASSWORD = "segredo12";
const REGISTERING_FAILED = "Não foi possível concluir o cadastro. Tente novamente.";

const refuse = (status: number, body: object) => () => HttpResponse.json(body, { status });
const INVITATION_ROUTES: AnswerTable = {
  [`GET /enterprise/enjoy-by-mail/${INVITE}`]: () => HttpResponse.json({ email: INVITED }),
  "POST /user": () => HttpResponse.json({ user: { id: 9, email: INVITED } }),
  "POST /auth": () => HttpResponse.json(SIGN_IN_ANSWER),
};

async function openInvitation(routes: AnswerTable = {}) {
  const calls = answerApi({ ...INVITATION_ROUTES, ...routes });
  renderPage(<SignUpInvitePage />, "/sign-up/invite/:uuid", `/sign-up/invite/${INVITE}`);
  await waitFor(() => expect(screen.getByLabelText("E-mail")).toHaveAttribute("readonly"));
  return calls;
}

interface InvitationForm {
  password?: string;
  confirm?: string;
  terms?: boolean;
}

async function fillAndSubmit({ password = PASSWORD, confirm, terms = true }: InvitationForm = {}) {
  const user = userEvent.setup({ delay: null });
  for (const [label, text] of [
    ["Nome completo", "Convidada"],
    ["Senha", password],
    ["Confirmar senha", confirm ?? password],
  ]) {
    await user.click(screen.getByLabelText(label));
    await user.paste(text);
  }
  if (terms) await user.click(screen.getByRole("checkbox", { name: "Aceito os termos e condições" }));
  await user.click(screen.getByRole("button", { name: "Registrar-se" }));
}

const sentRegistrations = (calls: Awaited<ReturnType<typeof openInvitation>>) => pageCalls(calls).filter((call) => call === "POST /user");

describe("the invitation form", () => {
  it("registers the invited address with the invitation, signs in and goes home", async () => {
    const calls = await openInvitation();
    await fillAndSubmit();
    expect(await landedOn()).toBe("/");
    expect(calls.find((call) => call.path === "/user")?.body).toEqual({
      name: "Convidada",
      email: INVITED,
      password: PASSWORD,
      token: INVITE,
      lang: "pt-BR",
    });
  });

  it.each([
    ["a short password without a digit", { password: "abc" }, "A senha deve ter no mínimo 8 caracteres."],
    ["a long password without a digit, unconfirmed", { password: "abcdefgh", confirm: "x" }, "A senha deve conter letras e números."],
    ["differing passwords", { confirm: "segredo13" }, "Senhas são diferentes."],
    ["the terms unchecked", { terms: false }, "Você deve aceitar os termos e condições"],
  ])("stops %s before sending", async (_case, form, text) => {
    const calls = await openInvitation();
    await fillAndSubmit(form);
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(sentRegistrations(calls)).toEqual([]);
    expect(screen.getByLabelText("Nome completo")).toHaveValue("Convidada");
  });

  it.each([
    ["the message", refuse(422, { message: "Convite expirado." }), "Convite expirado."],
    ["the error", refuse(422, { error: "invite_used" }), "invite_used"],
    ["the retry text", refuse(500, {}), REGISTERING_FAILED],
  ])("shows %s of a refused registration", async (_case, answer, text) => {
    await openInvitation({ "POST /user": answer });
    await fillAndSubmit();
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.getByLabelText("Senha")).toHaveValue(PASSWORD);
  });

  it.each([
    ["an address that already had an account", refuse(401, { message: "Credenciais inválidas." }), "Esta conta já existe e foi adicionada à empresa. Faça login com a sua senha."],
    ["an account being deleted", refuse(403, { can_recover: true, message: "Sua conta será excluída em 30 dias." }), "Sua conta será excluída em 30 dias."],
    ["a Google-only account", refuse(403, { code: "social_login_required" }), REGISTERING_FAILED],
  ])("after registering, tells the sign-in refusal of %s", async (_case, answer, text) => {
    await openInvitation({ "POST /auth": answer });
    await fillAndSubmit();
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.queryByTestId("landed")).not.toBeInTheDocument();
  });
});

describe("a referral link", () => {
  function openReferral(code: string, routes: AnswerTable = {}) {
    const calls = answerApi(routes);
    renderPage(<ReferralInvitePage />, "/invite-ref/:code", `/invite-ref/${code}`);
    return calls;
  }

  it("takes a visitor to the registration with the code", async () => {
    openReferral("REF%201%2F2");
    expect(await landedOn()).toBe("/sign-up?invite=REF%201%2F2");
  });

  it("sends someone signed in home with the toast", async () => {
    storeSession();
    openReferral("REF1", SESSION_ROUTES);
    expect(await landedOn()).toBe("/");
    expect(await screen.findByText("Você já tem uma conta no Oxel.")).toBeInTheDocument();
  });
});
