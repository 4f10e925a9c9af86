import { screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, describe, expect, it } from "vitest";
import { toast } from "../kit/toast";
import { landedOn, renderPage, SIGN_IN_ANSWER } from "./authTestFrame";
import RecoverAccountPage from "./RecoverAccountPage";
import { answerApi } from "../test/apiAnswers";

afterEach(() => toast.dismiss());

function openLink(path: string, answer: () => Response) {
  const calls = answerApi({ "POST /account/recover": answer });
  renderPage(<RecoverAccountPage />, ["/recover-account/:uuid/:token", "/recover-account/:uuid"], path);
  return calls;
}

describe("the recovery link", () => {
  it("restores the account with one request per visit, signs it in and lands home", async () => {
    const calls = openLink("/recover-account/u-1/t-1", () => HttpResponse.json(SIGN_IN_ANSWER));
    expect(screen.getByText("Restaurando sua conta...")).toBeInTheDocument();
    expect(await landedOn()).toBe("/");
    expect(screen.getByText("Conta restaurada com sucesso")).toBeInTheDocument();
    expect(window.localStorage.getItem("token")).toBe("token-ana");
    expect(calls.map((call) => call.body)).toEqual([{ uuid: "u-1", token: "t-1" }]);
  });

  it.each([
    [400, "Esta conta já está ativa. Você pode entrar normalmente."],
    [403, "Este link de recuperação é inválido ou expirou."],
    [410, "O prazo de 30 dias para recuperação já passou. Esta conta não pode mais ser restaurada."],
    [500, "Não foi possível restaurar sua conta."],
  ])("answered %i says why, with the way to the sign-in page", async (status, text) => {
    openLink("/recover-account/u-1/t-1", () => HttpResponse.json({ message: "no" }, { status }));
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(window.localStorage.getItem("token")).toBeNull();
    await userEvent.setup().click(screen.getByRole("button", { name: "Ir para o login" }));
    expect(await landedOn()).toBe("/login");
  });

  it("without a token is invalid and asks nothing", async () => {
    const calls = openLink("/recover-account/u-1", () => HttpResponse.json(SIGN_IN_ANSWER));
    expect(await screen.findByRole("alert")).toHaveTextContent("Este link de recuperação é inválido ou expirou.");
    expect(calls).toEqual([]);
  });
});
