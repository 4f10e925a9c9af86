import { AxiosError, AxiosHeaders } from "axios";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { toast } from "./toast";
import { forbiddenOnlyToast, forbiddenToast } from "./forbiddenToast";

function failure(status: number, data: unknown = {}) {
  const config = { headers: new AxiosHeaders() };
  return new AxiosError("failed", "ERR_BAD_REQUEST", config, null, { status, data, statusText: "", headers: {}, config });
}

describe("forbiddenToast", () => {
  let shown: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    shown = vi.spyOn(toast, "error").mockReturnValue(1);
  });

  it.each([
    ["the first message of errors (object)", failure(422, { errors: { title: ["Título obrigatório"] }, message: "x" }), undefined, "Título obrigatório"],
    ["the first message of errors (list)", failure(403, { errors: ["Proibido aqui"] }), undefined, "Proibido aqui"],
    ["the message", failure(403, { message: "Sem acesso ao ambiente" }), "texto", "Sem acesso ao ambiente"],
    ["the caller's text", failure(403), "Sem permissão", "Sem permissão"],
    ["the 403 default", failure(403), undefined, "Você não tem permissão para esta ação."],
    ["the 422 default", failure(422, "<html>"), undefined, "Não foi possível salvar: dado inválido."],
  ])("shows %s and reports it handled", (_, error, fallback, text) => {
    expect(forbiddenToast(error, fallback)).toBe(true);
    expect(shown).toHaveBeenCalledWith(text);
  });

  it.each([
    ["other statuses", failure(500)],
    ["failures without an answer", new Error("network")],
  ])("leaves %s to the caller", (_, error) => {
    expect(forbiddenToast(error)).toBe(false);
    expect(shown).not.toHaveBeenCalled();
  });

  it("treats a declined cascade as handled, silently", () => {
    expect(forbiddenToast(Object.assign(new Error("cascade cancelado pelo usuário"), { cascadeCancelled: true }))).toBe(true);
    expect(shown).not.toHaveBeenCalled();
  });

  it("has a variant for 403 only", () => {
    expect(forbiddenOnlyToast(failure(422))).toBe(false);
    expect(forbiddenOnlyToast(failure(403))).toBe(true);
  });
});
