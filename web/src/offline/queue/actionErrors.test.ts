import { AxiosError, AxiosHeaders, type AxiosResponse, type InternalAxiosRequestConfig } from "axios";
import { describe, expect, it } from "vitest";
import { actionErrorMessage, humanizeActionError, shouldPostpone } from "./actionErrors";

const config = { headers: new AxiosHeaders() } as InternalAxiosRequestConfig;

function httpError(status?: number, data: unknown = {}): AxiosError {
  const response = status === undefined ? undefined : ({ status, data, statusText: "", headers: {}, config } as AxiosResponse);
  return new AxiosError(status ? `Request failed with status code ${status}` : "Network Error", "ERR", config, {}, response);
}

/** An error of the page's own making that carries a status, as handlers throw. */
function statusError(status: number): Error {
  return Object.assign(new Error("Coluna ainda não criada no servidor."), { response: { status } });
}

describe("what a handler's error does to its action", () => {
  it.each([
    ["HTTP client without an answer", httpError(), true],
    ["HTTP client 400", httpError(400), false],
    ["HTTP client 408", httpError(408), false],
    ["HTTP client 429", httpError(429), false],
    ["HTTP client 500 (after its retries)", httpError(500), false],
    ["own error 503", statusError(503), true],
    ["own error 500", statusError(500), true],
    ["own error 408", statusError(408), true],
    ["own error 429", statusError(429), true],
    ["own error 409", statusError(409), false],
    ["plain error", new Error("boom"), false],
    ["not an error at all", "boom", false],
  ])("%s: postponed %s", (_name, error, postponed) => {
    expect(shouldPostpone(error)).toBe(postponed);
  });
});

describe("the sentence stored on a failed action", () => {
  it.each([
    ["field errors first", httpError(422, { errors: { title: ["O título é obrigatório."], other: ["x"] }, message: "m" }), "cards", "O título é obrigatório."],
    ["then the server's message", httpError(409, { message: "Versão antiga." }), "cards", "Versão antiga."],
    ["empty errors fall through", httpError(422, { errors: {}, message: "" }), "cards", "Alguns dados não são válidos."],
    ["no answer", httpError(), "cards", "Sem conexão com o servidor."],
    ["403", httpError(403), "cards", "Você não tem permissão para fazer isso."],
    ["404 of a card", httpError(404), "cards", "O card não existe mais."],
    ["404 of a column", httpError(404), "pipelines", "A coluna não existe mais."],
    ["404 of anything else", httpError(404), "environments", "Isso não existe mais."],
    ["409 of a column", httpError(409), "pipelines", "Alguém alterou a coluna ao mesmo tempo."],
    ["409 of a card", httpError(409), "cards", "Alguém alterou o card ao mesmo tempo."],
    ["409 of anything else", httpError(409), "environment-settings", "Alguém alterou isso ao mesmo tempo."],
    ["422", httpError(422), "cards", "Alguns dados não são válidos."],
    ["429", httpError(429), "cards", "Muitas tentativas seguidas — espera um pouco e tenta de novo."],
    ["500", httpError(500), "cards", "O servidor teve um problema. Tenta de novo em instantes."],
    ["503 of an own error", statusError(503), "cards", "O servidor teve um problema. Tenta de novo em instantes."],
    ["a status without a sentence", httpError(418), "cards", "Não foi possível concluir a ação."],
    ["no handler", new Error('Sem handler para a entidade "x"'), "x", "Não foi possível concluir a ação."],
  ])("%s", (_name, error, entity, sentence) => {
    expect(actionErrorMessage(error, entity)).toBe(sentence);
  });
});

describe("humanizeActionError", () => {
  it.each([
    ["AxiosError: Request failed with status code 422", "Alguns dados não são válidos."],
    ["Request failed with status code 404", "O card não existe mais."],
    ["TypeError: x is undefined", "Não foi possível concluir a ação."],
    ["   at sendAction (queue.ts:12)", "Não foi possível concluir a ação."],
    ["AxiosError: Request failed with status code 418", "Não foi possível concluir a ação."],
    ["", "Não foi possível concluir a ação."],
    [undefined, "Não foi possível concluir a ação."],
    ["O título é obrigatório.", "O título é obrigatório."],
    ["Cancelada porque a ação anterior da mesma entidade falhou", "Cancelada porque a ação anterior da mesma entidade falhou"],
  ])("%j", (text, sentence) => {
    expect(humanizeActionError(text, "cards")).toBe(sentence);
  });
});
