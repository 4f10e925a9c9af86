import { act, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, describe, expect, it, vi } from "vitest";
import { answerApi } from "../../test/apiAnswers";
import { signIn } from "../../test/session";
import { landedOn, renderPage, SIGN_IN_ANSWER } from "../authTestFrame";
import EmailVerifiedPage from "./EmailVerifiedPage";

afterEach(() => vi.useRealTimers());

function openLink(path: string, answer: () => Response) {
  const calls = answerApi({ "POST /auth/exchange-code": answer, "GET /auth/me": () => HttpResponse.json(SIGN_IN_ANSWER.user) });
  renderPage(<EmailVerifiedPage />, "/email-verified", path);
  return calls;
}
const exchanges = (calls: ReturnType<typeof openLink>) => calls.filter((call) => call.path === "/auth/exchange-code").map((call) => call.body);

describe("the e-mailed link", () => {
  it("without a token goes to the sign-in page at once, asking nothing", async () => {
    const calls = openLink("/email-verified", () => HttpResponse.json(SIGN_IN_ANSWER));
    expect(await landedOn()).toBe("/login");
    expect(calls).toEqual([]);
  });

  it("signs in with the token after 2 seconds, replacing the current session, and goes home", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    signIn({ user: { id: 9, name: "Outra" }, token: "token-outra", sessionId: 8 });
    const calls = openLink("/email-verified?token=tk-1", () => HttpResponse.json(SIGN_IN_ANSWER));
    expect(screen.getByText("Verificando")).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(1_900));
    expect(exchanges(calls)).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(100));
    vi.useRealTimers();
    expect(await landedOn()).toBe("/");
    expect(exchanges(calls)).toEqual([{ code: "tk-1" }]);
    expect(window.localStorage.getItem("token")).toBe("token-ana");
  });

  it("with a refused token counts down 8 seconds to the sign-in page", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval"] });
    openLink("/email-verified?token=spent", () => HttpResponse.json({ error: "Link inválido." }, { status: 422 }));
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    await vi.waitFor(() => expect(screen.getByRole("alert")).toHaveTextContent("Voltando ao login em 8s."));
    expect(screen.getByText("Falha na verificação")).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(7_000));
    expect(screen.getByRole("alert")).toHaveTextContent("Voltando ao login em 1s.");
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    expect(screen.getByTestId("landed")).toHaveTextContent("/login");
  });

  it("goes to the sign-in page at once from the button", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    openLink("/email-verified?token=spent", () => HttpResponse.json({}, { status: 422 }));
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    vi.useRealTimers();
    await userEvent.setup().click(await screen.findByRole("button", { name: "Ir para o login" }));
    expect(await landedOn()).toBe("/login");
  });
});
