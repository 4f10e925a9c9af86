import { act, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { toast } from "../kit/toast";
import {
  landedOn,
  pageCalls,
  renderPage,
  SESSION_ROUTES,
  SIGN_IN_ANSWER,
  storeSession,
  stubElementFromPoint,
} from "./authTestFrame";
import LoginPage from "./LoginPage";
import { answerApi, type AnswerTable } from "../test/apiAnswers";

const ROUTES = ["/login", "/login/:enterprise_uuid"];
const WRONG_CREDENTIALS = "E-mail/senha incorretos!";
const GOOGLE_ONLY = "Essa conta usa login com Google. Toque no botão Google acima para entrar.";

beforeAll(stubElementFromPoint);

afterEach(() => {
  toast.dismiss();
  vi.useRealTimers();
});

function openLogin(path = "/login", routes: AnswerTable = {}) {
  const calls = answerApi(routes);
  renderPage(<LoginPage />, ROUTES, path);
  return calls;
}

async function signIn(email = "ana@example.com", password = "senha-de-teste") {
  const user = userEvent.setup();
  await user.type(screen.getByLabelText("E-mail"), email);
  await user.type(screen.getByLabelText("Senha"), password);
  await user.click(screen.getByRole("button", { name: "Entrar" }));
  return user;
}

const refuse = (status: number, body: object) => () => HttpResponse.json(body, { status });
const DELETED_ACCOUNT = {
  can_recover: true,
  message: "Sua conta será excluída em 12.5 dias.",
  error: "account_deleted",
  deleted_at: "2025-03-05T14:07:00",
};

describe("submitting the form", () => {
  it.each([
    ["a refusal with 401", refuse(401, { message: "Credenciais inválidas." }), WRONG_CREDENTIALS],
    ["a Google-only account", refuse(403, { code: "social_login_required", message: "social" }), GOOGLE_ONLY],
    ["a refusal that cannot be recovered", refuse(403, { can_recover: false, message: "x" }), WRONG_CREDENTIALS],
    ["a server failure", refuse(500, { message: "boom" }), WRONG_CREDENTIALS],
  ])("shows its notice for %s and keeps the form's values", async (_case, answer, notice) => {
    openLogin("/login", { "POST /auth": answer });
    await signIn();
    expect(await screen.findByRole("alert")).toHaveTextContent(notice);
    expect(screen.queryByText(notice === GOOGLE_ONLY ? WRONG_CREDENTIALS : GOOGLE_ONLY)).not.toBeInTheDocument();
    expect(screen.getByLabelText("E-mail")).toHaveValue("ana@example.com");
    expect(screen.getByLabelText("Senha")).toHaveValue("senha-de-teste");
    expect(screen.getByRole("button", { name: "Entrar" })).toBeEnabled();
  });

  it("refuses an address that is not an e-mail without asking the server", async () => {
    const calls = openLogin();
    await signIn("ana.example.com");
    expect(await screen.findByText("Email inválido")).toBeInTheDocument();
    expect(pageCalls(calls).filter((call) => call === "POST /auth")).toEqual([]);
  });

  it("sends the invitation with the sign-in and shows the loading text while it runs", async () => {
    let release = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    const calls = openLogin("/login?invite=inv-1", {
      "GET /enterprise/enjoy-by-mail/inv-1": () => HttpResponse.json({ email: "convidada@example.com" }),
      "POST /auth": async () => {
        await held;
        return HttpResponse.json({ message: "no" }, { status: 401 });
      },
    });
    await waitFor(() => expect(screen.getByLabelText("E-mail")).toHaveValue("convidada@example.com"));
    const user = userEvent.setup();
    await user.type(screen.getByLabelText("Senha"), "x");
    await user.click(screen.getByRole("button", { name: "Entrar" }));
    expect(await screen.findByRole("button", { name: "Carregando..." })).toBeDisabled();
    release();
    await screen.findByText(WRONG_CREDENTIALS);
    expect(calls.find((call) => call.path === "/auth")?.body).toMatchObject({ email: "convidada@example.com", password: "x", invite: "inv-1" });
  });

  it("ignores a failed invitation lookup and encodes the invitation in its path", async () => {
    const calls = openLogin("/login?invite=a%2F..%2Fb");
    await waitFor(() => expect(calls.map((call) => call.path)).toContain("/enterprise/enjoy-by-mail/a%2F..%2Fb"));
    expect(screen.getByLabelText("E-mail")).toHaveValue("");
  });

  it.each([
    ["/login", "/"],
    ["/login?redirect=%2Fc%2Fe1%2Fchat%3Ftab%3D2", "/c/e1/chat?tab=2"],
    ["/login?redirect=%2F%2Fevil.example%2Fx", "/"],
    ["/login?redirect=https%3A%2F%2Fevil.example", "/"],
    ["/login?invite_connection=CODE%201&redirect=%2Fc%2Fe1", "/connection-invite/CODE%201"],
    ["/login/ent-1?redirect=%2Fc%2Fe2", "/c/ent-1/"],
  ])("after a sign-in on %s lands on %s", async (path, landing) => {
    openLogin(path, { "POST /auth": () => HttpResponse.json(SIGN_IN_ANSWER) });
    window.localStorage.setItem("messageLogout", "true");
    await signIn();
    expect(await landedOn()).toBe(landing);
    expect(window.localStorage.getItem("token")).toBe("token-ana");
    expect(window.localStorage.getItem("messageLogout")).toBeNull();
  });
});

describe("a signed-in user opening the page", () => {
  it.each([
    ["/login/ent%2F1", "/c/ent%2F1/"],
    ["/login?invite_connection=abc", "/connection-invite/abc"],
    ["/login?redirect=%2Fc%2Fe1%2Fnotes", "/c/e1/notes"],
    ["/login?redirect=%2F%5Cevil.example", "/"],
  ])("on %s lands on %s", async (path, landing) => {
    storeSession();
    const calls = openLogin(path, SESSION_ROUTES);
    expect(await landedOn()).toBe(landing);
    expect(pageCalls(calls)).toEqual([]);
  });

  it.each([
    ["accepted", () => HttpResponse.json({ invited_enterprise: { id: 3, uuid: "ent-1", name: "Acme" } })],
    ["refused", () => HttpResponse.json({ message: "Convite inválido." }, { status: 422 })],
  ])("with an enterprise and an invitation, accepts it once and lands on the invitations when %s", async (_case, answer) => {
    storeSession();
    const calls = openLogin("/login/ent-1?invite=inv-1&redirect=%2Fc%2Fe2", {
      ...SESSION_ROUTES,
      "POST /enterprise/accept-invite-by-uuid/ent-1": answer,
    });
    expect(await landedOn()).toBe("/manage-enterprises?tab=convites");
    expect(pageCalls(calls)).toEqual(["POST /enterprise/accept-invite-by-uuid/ent-1"]);
    const accept = calls.find((call) => call.path.startsWith("/enterprise/accept"));
    expect(accept?.body).toEqual({ uuid: "ent-1" });
    expect(accept?.headers.get("X-Enterprise-Id")).toBe("");
  });
});

describe("the account-recovery dialog", () => {
  async function openRecovery(routes: AnswerTable = {}) {
    const calls = openLogin("/login", { "POST /auth": refuse(403, DELETED_ACCOUNT), ...routes });
    const user = await signIn();
    await screen.findByRole("dialog");
    return { calls, user };
  }

  it("explains the deletion with the days left and the request date, and cancelling closes it", async () => {
    const { user } = await openRecovery();
    const dialog = screen.getByRole("dialog");
    expect(dialog).toHaveTextContent("Conta em processo de exclusão");
    expect(dialog).toHaveTextContent("Sua conta está em processo de exclusão, você tem 12 dias para recuperá-la.");
    expect(dialog).toHaveTextContent("05/03/2025 às 14:07");
    expect(dialog).not.toHaveTextContent("senha-de-teste");
    await user.click(screen.getByRole("button", { name: "Cancelar" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    expect(screen.queryByText(WRONG_CREDENTIALS)).not.toBeInTheDocument();
  });

  async function typeCode(code: string, routes: AnswerTable) {
    const { calls, user } = await openRecovery({ "POST /account/request-recovery": () => HttpResponse.json({}), ...routes });
    await user.click(screen.getByRole("button", { name: "Recuperar minha conta" }));
    expect(await screen.findByText("E-mail de recuperação enviado")).toBeInTheDocument();
    await screen.findByText("Código de verificação");
    await user.keyboard(code);
    return calls;
  }

  it.each([
    ["an expired code", { "POST /account/recover/validate": refuse(410, {}) }, "Código expirado. Solicite um novo."],
    ["a wrong code", { "POST /account/recover/validate": refuse(403, {}) }, "Código inválido."],
    ["a failed check", { "POST /account/recover/validate": refuse(500, {}) }, "Não foi possível restaurar sua conta."],
    [
      "a good code whose recovery has expired",
      { "POST /account/recover/validate": () => HttpResponse.json({}), "POST /account/recover": refuse(410, {}) },
      "Código expirado. Solicite um novo.",
    ],
    [
      "a good code whose recovery is refused",
      { "POST /account/recover/validate": () => HttpResponse.json({}), "POST /account/recover": refuse(400, {}) },
      "Código inválido.",
    ],
  ])("shows the text for %s", async (_case, routes, text) => {
    await typeCode("abc123", routes);
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(window.localStorage.getItem("token")).toBeNull();
  });

  it("checks the code upper-cased as soon as six characters are typed, then signs in and lands home", async () => {
    const calls = await typeCode("abc123", {
      "POST /account/recover/validate": () => HttpResponse.json({}),
      "POST /account/recover": () => HttpResponse.json(SIGN_IN_ANSWER),
    });
    expect(await landedOn()).toBe("/");
    expect(screen.getByText("Conta restaurada com sucesso")).toBeInTheDocument();
    expect(window.localStorage.getItem("token")).toBe("token-ana");
    const bodies = calls.filter((call) => call.path.startsWith("/account/")).map((call) => [call.path, call.body]);
    expect(bodies).toEqual([
      ["/account/request-recovery", { email: "ana@example.com" }],
      ["/account/recover/validate", { email: "ana@example.com", token: "ABC123" }],
      ["/account/recover", { email: "ana@example.com", token: "ABC123" }],
    ]);
  });
});

describe("around the form", () => {
  it("shows the sign-out notice until the key is removed 2 seconds after opening", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    window.localStorage.setItem("messageLogout", "true");
    openLogin();
    expect(screen.getByText("Você foi deslogado!")).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    expect(screen.queryByText("Você foi deslogado!")).not.toBeInTheDocument();
    expect(window.localStorage.getItem("messageLogout")).toBeNull();
  });

  it("asks for the live counter every 5 seconds, showing only numbers above 0 and keeping one through failures", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval"] });
    const answers = [
      () => HttpResponse.json({ success: true, system_card_count: 0 }),
      () => HttpResponse.json({ system_card_count: 1234 }),
      () => HttpResponse.json({ message: "down" }, { status: 503 }),
    ];
    const calls = openLogin("/login", { "GET /metrics/system-card-count": () => (answers.shift() ?? answers[0])() });
    await vi.waitFor(() => expect(calls.filter((call) => call.path === "/metrics/system-card-count")).toHaveLength(1));
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(screen.queryByTestId("live-counter")).not.toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    await vi.waitFor(() => expect(screen.getByTestId("live-counter")).toHaveTextContent("1.234movimentos no Oxel agora mesmo"));
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    await vi.waitFor(() => expect(calls.filter((call) => call.path === "/metrics/system-card-count")).toHaveLength(3));
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(screen.getByTestId("live-counter")).toHaveTextContent("1.234");
    expect(calls.filter((call) => call.path === "/metrics/system-card-count")).toHaveLength(3);
  });

  it("links registration with the invitations of the address", () => {
    openLogin("/login?invite=inv 1&invite_connection=c%261");
    expect(screen.getByRole("link", { name: "Registrar-se" })).toHaveAttribute("href", "/sign-up?invite_connection=c%261");
    expect(screen.getByRole("link", { name: "Esqueceu sua senha?" })).toHaveAttribute("href", "/forgot-password");
    expect(screen.getByRole("button", { name: /Microsoft/ })).toBeDisabled();
  });
});
