import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { toast } from "../../kit/toast";
import { answerApi, type AnswerTable } from "../../test/apiAnswers";
import { landedOn, pageCalls, renderPage, SIGN_IN_ANSWER, stubResizeObserver } from "../authTestFrame";
import SignUpPage from "./SignUpPage";

beforeAll(stubResizeObserver);
afterEach(() => toast.dismiss());

const NAME = "Nova Pessoa";
const EMAIL = "nova@example.com";
const PASSWORD = "segredo12";

function openSignUp(path: string, routes: AnswerTable = {}) {
  const calls = answerApi(routes);
  renderPage(<SignUpPage />, "/sign-up", path);
  return calls;
}

/** Puts `text` into the field as one paste, which is quicker than typing it. */
async function enter(user: ReturnType<typeof userEvent.setup>, field: HTMLElement, text: string) {
  await user.click(field);
  await user.paste(text);
}

/** Fills every field as a visitor would; a locked e-mail is left as it is. */
async function fillForm({ email = EMAIL, confirm = PASSWORD } = {}) {
  const user = userEvent.setup({ delay: null });
  await enter(user, screen.getByLabelText("Nome completo"), NAME);
  const emailInput = screen.getByLabelText("E-mail");
  if (!emailInput.hasAttribute("readonly")) await enter(user, emailInput, email);
  await enter(user, screen.getByLabelText("Telefone"), "11987654321");
  await enter(user, screen.getByLabelText("Senha"), PASSWORD);
  await enter(user, screen.getByLabelText("Confirmar senha"), confirm);
  await user.click(screen.getByRole("checkbox", { name: "Aceito os termos e condições" }));
  return user;
}

async function submit(user = userEvent.setup({ delay: null })) {
  await user.click(screen.getByRole("button", { name: "Registrar-se" }));
}

function expectFormKept() {
  expect(screen.getByLabelText("Nome completo")).toHaveValue(NAME);
  expect(screen.getByLabelText("E-mail")).toHaveValue(EMAIL);
  expect(screen.getByLabelText("Telefone")).toHaveValue("11987654321");
  expect(screen.getByLabelText("Senha")).toHaveValue(PASSWORD);
}

const refuse = (status: number, body: object) => () => HttpResponse.json(body, { status });
const SIGN_UP_ROUTES: AnswerTable = {
  "POST /user": () => HttpResponse.json({ user: { id: 9, email: EMAIL } }),
  "POST /auth": () => HttpResponse.json(SIGN_IN_ANSWER),
};

describe("registering", () => {
  it.each([
    ["/sign-up", { token: null }],
    [
      "/sign-up?invite=inv%201&plan=business&invite_connection=conn-1",
      { token: "inv 1", plan_slug: "business", invite_connection_uuid: "conn-1" },
    ],
  ])("from %s sends the form with the query's extras, signs in and goes home", async (path, extras) => {
    const calls = openSignUp(path, SIGN_UP_ROUTES);
    await submit(await fillForm());
    expect(await landedOn()).toBe("/");

    const sent = calls.find((call) => call.method === "POST" && call.path === "/user")?.body;
    expect(sent).toEqual({ name: NAME, email: EMAIL, phone: "+5511987654321", password: PASSWORD, lang: "pt-BR", ...extras });
    expect(calls.find((call) => call.path === "/auth")?.body).toMatchObject({ email: EMAIL, password: PASSWORD });
    expect(window.localStorage.getItem("oxel_show_welcome_onboarding")).toBe("1");
    expect(window.localStorage.getItem("token")).toBe(SIGN_IN_ANSWER.token);
  });

  it("checks the rules before sending and shows each message under its field", async () => {
    const calls = openSignUp("/sign-up");
    const user = await fillForm({ email: "nova@", confirm: "outra-senha1" });
    await user.click(screen.getByRole("checkbox", { name: "Aceito os termos e condições" }));
    await submit(user);
    expect(await screen.findByLabelText("E-mail")).toHaveAccessibleDescription("Digite um e-mail válido.");
    expect(screen.getByLabelText("Confirmar senha")).toHaveAccessibleDescription("As senhas são diferentes.");
    expect(screen.getByRole("checkbox", { name: "Aceito os termos e condições" })).toHaveAccessibleDescription(
      "Você deve aceitar os termos e condições",
    );
    expect(pageCalls(calls)).toEqual([]);
  });
});

describe("a refused registration", () => {
  it("shows each message of the field list under its field and no general message", async () => {
    openSignUp("/sign-up", {
      "POST /user": refuse(422, {
        message: "Verifique os campos.",
        fields: [
          { field: "email", error: "O email informado já está em uso." },
          { field: "phone", error: "Telefone já cadastrado." },
        ],
      }),
    });
    await submit(await fillForm());
    expect(await screen.findByLabelText("E-mail")).toHaveAccessibleDescription("O email informado já está em uso.");
    expect(screen.getByText("Telefone já cadastrado.")).toBeInTheDocument();
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
    expect(screen.queryByText("Verifique os campos.")).not.toBeInTheDocument();
    expectFormKept();
  });

  it.each([
    ["its message", refuse(422, { message: "Cadastro recusado." }), "Cadastro recusado."],
    ["no message", refuse(422, {}), "O email informado já está em uso."],
    ["fields the form does not have", refuse(422, { fields: [{ field: "plan_slug", error: "x" }] }), "O email informado já está em uso."],
    ["no answer at all", () => HttpResponse.error(), "Não foi possível concluir o cadastro. Tente novamente."],
  ])("without a field list shows %s above the button", async (_case, answer, text) => {
    openSignUp("/sign-up", { "POST /user": answer });
    await submit(await fillForm());
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expectFormKept();
    expect(screen.getByRole("button", { name: "Registrar-se" })).toBeEnabled();
  });
});

describe("an invitation in the query", () => {
  it("fills in the invited address and locks it, with the tooltip saying why", async () => {
    const calls = openSignUp("/sign-up?invite=inv-1", {
      "GET /enterprise/enjoy-by-mail/inv-1": () => HttpResponse.json({ email: "convidada@example.com" }),
      ...SIGN_UP_ROUTES,
    });
    const email = screen.getByLabelText("E-mail");
    await waitFor(() => expect(email).toHaveAttribute("readonly"));
    expect(email).toHaveValue("convidada@example.com");
    const user = userEvent.setup({ delay: null });
    await user.hover(email);
    expect(await screen.findByRole("tooltip")).toHaveTextContent("E-mail definido pelo convite e não pode ser alterado.");

    await submit(await fillForm());
    expect(await landedOn()).toBe("/");
    expect(calls.find((call) => call.path === "/user")?.body).toMatchObject({ email: "convidada@example.com", token: "inv-1" });
  });

  it("leaves the field editable when the look-up fails, and puts the invitation in its path as one segment", async () => {
    const calls = openSignUp("/sign-up?invite=a%2F..%2Fb");
    await waitFor(() => expect(calls.map((call) => call.path)).toContain("/enterprise/enjoy-by-mail/a%2F..%2Fb"));
    const email = screen.getByLabelText("E-mail");
    expect(email).not.toHaveAttribute("readonly");
    await userEvent.setup({ delay: null }).type(email, EMAIL);
    expect(email).toHaveValue(EMAIL);
  });

  it("tells an address that already had an account to sign in with its own password", async () => {
    openSignUp("/sign-up?invite=inv-1", { ...SIGN_UP_ROUTES, "POST /auth": refuse(401, { message: "Credenciais inválidas." }) });
    await submit(await fillForm());
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Esta conta já existe e foi adicionada à empresa. Faça login com a sua senha.",
    );
  });
});
