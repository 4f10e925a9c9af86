import { AxiosError, AxiosHeaders, type AxiosResponse, type InternalAxiosRequestConfig } from "axios";
import { describe, expect, it } from "vitest";
import { failureStatus, readHttpFailure } from "./httpFailure";

const config = { headers: new AxiosHeaders() } as InternalAxiosRequestConfig;

function answered(status: number, data: unknown): AxiosError {
  const response = { status, data, statusText: "", headers: {}, config } as AxiosResponse;
  return new AxiosError(`Request failed with status code ${status}`, "ERR_BAD_RESPONSE", config, {}, response);
}

const lost = new AxiosError("Network Error", "ERR_NETWORK", config, {});

describe("readHttpFailure", () => {
  it.each([
    ["an answer with a message", answered(422, { message: "E-mail em uso", errors: { email: ["x"] } }), 422, "E-mail em uso", "E-mail em uso"],
    ["an answer without a message", answered(503, {}), 503, "Request failed with status code 503", "Erro desconhecido"],
    ["an answer with an empty message", answered(400, { message: "" }), 400, "Request failed with status code 400", "Erro desconhecido"],
    ["an answer whose body is a list", answered(500, ["x"]), 500, "Request failed with status code 500", "Erro desconhecido"],
    ["no answer", lost, 500, "Network Error", "Erro desconhecido"],
    ["an error of the page", new Error("boom"), 500, "boom", "Erro desconhecido"],
    ["something thrown that is no error", "boom", 500, "Erro desconhecido", "Erro desconhecido"],
  ])("reads %s", (_case, failure, status, withFailureText, withoutFailureText) => {
    expect(readHttpFailure(failure)).toMatchObject({ status, message: withFailureText });
    expect(readHttpFailure(failure, { failureText: false })).toMatchObject({ status, message: withoutFailureText });
  });

  it("keeps the answer's body only when it is an object", () => {
    expect(readHttpFailure(answered(409, { message: "m", card: { id: 1 } })).body).toEqual({ message: "m", card: { id: 1 } });
    expect(readHttpFailure(answered(500, "<html>")).body).toBeNull();
    expect(readHttpFailure(lost).body).toBeNull();
  });

  it("tells an answer's status from no answer", () => {
    expect([failureStatus(answered(404, {})), failureStatus(lost), failureStatus(new Error("x"))]).toEqual([404, undefined, undefined]);
  });
});
