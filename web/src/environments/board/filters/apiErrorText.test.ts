import { AxiosError, AxiosHeaders } from "axios";
import { describe, expect, it } from "vitest";
import { apiErrorText } from "./apiErrorText";

function answered(status: number, data: unknown): AxiosError {
  const config = { headers: new AxiosHeaders() };
  return new AxiosError("Request failed", "ERR_BAD_RESPONSE", config, {}, { status, statusText: "", data, headers: {}, config });
}

describe("apiErrorText", () => {
  it.each([
    ["the answer's message first", answered(500, { message: "Quota cheia" }), "Quota cheia"],
    ["401", answered(401, {}), "Você não tem permissão para fazer isso."],
    ["403", answered(403, null), "Você não tem permissão para fazer isso."],
    ["404", answered(404, {}), "Recurso não encontrado."],
    ["422 with field errors", answered(422, { errors: { filter: ["Filtro inválido"], view: ["x"] } }), "Filtro inválido"],
    ["422 without them", answered(422, { errors: {} }), "Dados inválidos."],
    ["500 and above", answered(503, "<html>"), "Erro no servidor. Tente novamente em alguns instantes."],
    ["no answer", new AxiosError("Network Error", "ERR_NETWORK"), "Sem conexão com o servidor."],
    ["another status", answered(409, {}), "Padrão"],
    ["an error of the page", new Error("boom"), "Padrão"],
  ])("reads %s", (_case, failure, text) => {
    expect(apiErrorText(failure, "Padrão")).toBe(text);
  });
});
