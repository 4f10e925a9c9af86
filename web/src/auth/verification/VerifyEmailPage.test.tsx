import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { MemoryRouter, Route, Routes, useLocation, useNavigationType } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AuthProvider } from "../../core/session/AuthProvider";
import type { User } from "../../core/session/user";
import { flagOf } from "../../kit/flags";
import { toast } from "../../kit/toast";
import { answerApi, type AnswerTable } from "../../test/apiAnswers";
import { signIn } from "../../test/session";
import { landedOn, pageCalls, renderPage, stubElementFromPoint } from "../authTestFrame";
import { VerifiedAddressGuard } from "./VerifiedAddressGuard";
import VerifyEmailPage from "./VerifyEmailPage";

const NOVA: User = { id: 7, name: "Nova", email: "nova@example.com", phone: "+5511987654321", email_verified_at: null, status: "online" };
const VERIFIED_AT = "2026-12-16T10:00:00Z";
const refuse = (body: object, status = 422) => () => HttpResponse.json(body, { status });

beforeEach(() => stubElementFromPoint());
afterEach(() => {
  vi.useRealTimers();
  toast.dismiss();
});

const storedUser = () => JSON.parse(window.localStorage.getItem("user") ?? "null") as User;

/** Opens "/verify-email" as `user`; GET /user/7 answers the same user unless the table says. */
function openPage(routes: AnswerTable = {}, user: User = NOVA) {
  signIn({ user, token: "token-nova", sessionId: 4 });
  const calls = answerApi({
    "GET /auth/me": () => HttpResponse.json(user),
    "GET /user/7": () => HttpResponse.json({ user }),
    ...routes,
  });
  renderPage(<VerifyEmailPage />, "/verify-email", "/verify-email");
  return { calls, user: userEvent.setup() };
}

const codeInput = () => screen.getByLabelText("Código de verificação");
const checks = (calls: ReturnType<typeof openPage>["calls"]) => calls.filter((call) => call.path === "/email/verify-code").map((call) => call.body);

describe("the verified-address guard", () => {
  function GuardedHome() {
    return <p>home</p>;
  }
  function Where() {
    return <p data-testid="where">{`${useLocation().pathname} ${useNavigationType()}`}</p>;
  }

  it.each([
    ["an unverified user is sent to /verify-email, replacing the entry", null, "/verify-email REPLACE"],
    ["a verified user sees the route", VERIFIED_AT, null],
  ])("%s", async (_case, verifiedAt, where) => {
    signIn({ user: { ...NOVA, email_verified_at: verifiedAt } });
    answerApi({ "GET /auth/me": () => HttpResponse.json({ ...NOVA, email_verified_at: verifiedAt }) });
    render(
      <MemoryRouter initialEntries={["/home"]}>
        <AuthProvider>
          <Routes>
            <Route element={<VerifiedAddressGuard />}>
              <Route path="/home" element={<GuardedHome />} />
            </Route>
            <Route path="*" element={<Where />} />
          </Routes>
        </AuthProvider>
      </MemoryRouter>,
    );
    if (where) expect(await screen.findByTestId("where")).toHaveTextContent(where);
    else expect(screen.getByText("home")).toBeInTheDocument();
  });
});

describe("opening /verify-email", () => {
  it("goes home at once for a verified user, asking nothing", async () => {
    const { calls } = openPage({}, { ...NOVA, email_verified_at: VERIFIED_AT });
    expect(await landedOn()).toBe("/");
    expect(pageCalls(calls)).toEqual([]);
  });

  it("goes home when the fresh user is verified, merged with the session's status kept", async () => {
    openPage({
      // The session's own refresh stays out of the way.
      "GET /auth/me": () => new Promise<Response>(() => undefined),
      "GET /user/7": () => HttpResponse.json({ user: { ...NOVA, email_verified_at: VERIFIED_AT, status: "offline", name: "Nova Souza" } }),
    });
    expect(await landedOn()).toBe("/");
    expect(storedUser()).toMatchObject({ email_verified_at: VERIFIED_AT, name: "Nova Souza", status: "online" });
  });

  it("stays as it is when the user cannot be read, loading no outside script", async () => {
    openPage({ "GET /user/7": refuse({ message: "down" }, 500) });
    expect(await screen.findByText("Verificação pendente")).toBeInTheDocument();
    expect(screen.getByText("nova@example.com")).toBeInTheDocument();
    expect(screen.queryByTestId("landed")).not.toBeInTheDocument();
    expect(document.scripts).toHaveLength(0);
  });
});

describe("the code", () => {
  it("checks a pasted text mixing digits and letters once, as its first six digits, and goes home", async () => {
    const { calls, user } = openPage({
      "POST /email/verify-code": () => HttpResponse.json({ user: { ...NOVA, email_verified_at: VERIFIED_AT, status: null }, verified_via: "phone" }),
    });
    await user.click(codeInput());
    await user.paste("a1b-2c3 d4e5f6g7");
    expect(await landedOn()).toBe("/");
    expect(checks(calls)).toEqual([{ code: "123456" }]);
    expect(screen.getByText("Telefone verificado com sucesso!")).toBeInTheDocument();
    expect(storedUser()).toMatchObject({ email_verified_at: VERIFIED_AT, status: "online" });
  });

  it("starts no second check while one runs: the button pressed with the sixth digit, again later", async () => {
    let answer: (response: Response) => void = () => undefined;
    const { calls, user } = openPage({ "POST /email/verify-code": () => new Promise<Response>((resolve) => (answer = resolve)) });
    await user.click(codeInput());
    await user.keyboard("123456");
    await user.click(screen.getByRole("button", { name: "Ativar conta" }));
    await waitFor(() => expect(checks(calls)).toHaveLength(1));
    await user.click(screen.getByRole("button", { name: "Ativar conta" }));
    answer(HttpResponse.json({ user: { ...NOVA, email_verified_at: VERIFIED_AT }, verified_via: "email" }));
    expect(await landedOn()).toBe("/");
    expect(screen.getByText("E-mail verificado com sucesso!")).toBeInTheDocument();
    expect(checks(calls)).toEqual([{ code: "123456" }]);
  });

  it.each([
    ["the answer's error", refuse({ error: "Código expirado." }), "Código expirado."],
    ["the fallback text without one", refuse({ message: "no" }), "Código inválido. Verifique e tente novamente."],
  ])("a refusal shows %s and clears the input", async (_case, refusal, text) => {
    const { user } = openPage({ "POST /email/verify-code": refusal });
    await user.click(codeInput());
    await user.keyboard("654321");
    expect(await screen.findByText(text)).toBeInTheDocument();
    await waitFor(() => expect(codeInput()).toHaveValue(""));
    expect(screen.queryByTestId("landed")).not.toBeInTheDocument();
  });
});

describe("resending", () => {
  it("shows the sent state and blocks resending for 30 seconds, across a reload", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "Date"] });
    const { calls, user } = openPage({ "POST /email/verification-notification": () => HttpResponse.json({}) });
    await user.click(screen.getByRole("button", { name: "Reenviar código" }));
    expect(await screen.findByText("Novo código enviado!")).toBeInTheDocument();
    expect(screen.getByText("E-mail enviado")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Reenviar e-mail em 30s" })).toBeDisabled();
    await act(() => vi.advanceTimersByTimeAsync(3_000));
    expect(screen.getByRole("button", { name: "Reenviar e-mail em 27s" })).toBeDisabled();

    // A reload 10 s after the resend.
    document.body.innerHTML = "";
    renderPage(<VerifyEmailPage />, "/verify-email", "/verify-email");
    await act(() => vi.advanceTimersByTimeAsync(7_000));
    expect(screen.getByRole("button", { name: "Reenviar e-mail em 20s" })).toBeDisabled();
    await act(() => vi.advanceTimersByTimeAsync(20_000));
    expect(screen.getByRole("button", { name: "Reenviar código" })).toBeEnabled();
    expect(calls.filter((call) => call.path === "/email/verification-notification")).toHaveLength(1);
  });

  it.each([
    ["a stored wait that is no number counts as none", "soon"],
    ["a past wait counts as none", String(Date.now() - 1_000)],
  ])("%s", async (_case, stored) => {
    window.localStorage.setItem("verifyEmailCooldown", stored);
    openPage();
    expect(await screen.findByRole("button", { name: "Reenviar código" })).toBeEnabled();
  });

  it("says when the resend fails", async () => {
    const { user } = openPage({ "POST /email/verification-notification": refuse({}, 500) });
    await user.click(screen.getByRole("button", { name: "Reenviar código" }));
    expect(await screen.findByText("Não foi possível reenviar o e-mail.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Reenviar código" })).toBeEnabled();
  });
});

describe("changing the address or the phone", () => {
  const EMAIL = { open: "Alterar e-mail", path: "/email" };
  const PHONE = { open: "Alterar telefone", path: "/phone" };

  async function change(field: typeof EMAIL, typed: string | null, routes: AnswerTable = {}, user: User = NOVA) {
    const page = openPage(routes, user);
    await page.user.click(await screen.findByRole("button", { name: field.open }));
    const input = screen.getByRole("textbox", { name: field.open });
    if (typed !== null) {
      await page.user.clear(input);
      if (typed) await page.user.type(input, typed);
    }
    await page.user.click(screen.getByRole("button", { name: "Salvar" }));
    return page.calls;
  }
  const puts = (calls: Awaited<ReturnType<typeof change>>) => calls.filter((call) => call.method === "PUT");

  it.each([
    ["an empty address", EMAIL, ""],
    ["the unchanged address", EMAIL, null],
    ["the unchanged phone", PHONE, null],
  ])("saving %s only closes the field", async (_case, field, typed) => {
    const calls = await change(field, typed);
    expect(screen.queryByRole("textbox", { name: field.open })).not.toBeInTheDocument();
    expect(puts(calls)).toEqual([]);
  });

  it.each([
    [EMAIL, "outra@example.com", { email: "outra@example.com" }, "E-mail atualizado! Verifique sua nova caixa de entrada.", "outra@example.com"],
    [PHONE, "21999998888", { phone: "+5521999998888" }, "Telefone atualizado. Enviamos um novo código.", "+5521999998888"],
  ])("saves the new value of %j into the session", async (field, typed, body, success, shown) => {
    const calls = await change(field, typed, { [`PUT /user${field.path}`]: () => HttpResponse.json({}) });
    expect(await screen.findByText(success)).toBeInTheDocument();
    expect(puts(calls).map((call) => [call.path, call.body])).toEqual([[`/user${field.path}`, body]]);
    expect(screen.getByText(shown)).toBeInTheDocument();
    expect(storedUser()).toMatchObject(body);
  });

  it.each([
    [EMAIL, "ana@example.com", refuse({ error: "O email informado já está em uso." }), "O email informado já está em uso."],
    [EMAIL, "ana@example.com", refuse({}, 500), "Não foi possível atualizar o e-mail."],
    [PHONE, "21999998888", refuse({ message: "no" }), "Não foi possível atualizar o telefone."],
  ])("a refusal of %j shows its text and keeps the typed value", async (field, typed, refusal, text) => {
    await change(field, typed, { [`PUT /user${field.path}`]: refusal });
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(screen.getByRole("textbox", { name: field.open })).toHaveValue(typed);
    expect(storedUser()).toMatchObject({ email: NOVA.email, phone: NOVA.phone });
  });

  it("shows a missing phone as none, and the phone field starts on Brazil", async () => {
    const { user } = openPage({}, { ...NOVA, phone: null });
    expect(await screen.findByText("Nenhum celular")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Alterar telefone" }));
    expect(screen.getByRole("button", { name: "Selecionar país" })).toHaveTextContent(flagOf("br"));
  });
});

it("signs out from the page", async () => {
  const { user } = openPage();
  await user.click(await screen.findByRole("button", { name: "Sair da conta" }));
  await waitFor(() => expect(window.localStorage.getItem("token")).toBeNull());
});
