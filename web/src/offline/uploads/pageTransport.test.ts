import { http, HttpResponse } from "msw";
import { describe, expect, it } from "vitest";
import { answerApi } from "../../test/apiAnswers";
import { server } from "../../test/server";
import { writeStoredToken } from "../../core/session/storedSession";
import { pageTransport } from "./pageTransport";

const STORAGE = "https://storage.oxel.test/bucket";

function storageAnswers(answer: () => Response) {
  const seen: Request[] = [];
  server.use(
    http.put(`${STORAGE}/*`, ({ request }) => {
      seen.push(request);
      return answer();
    }),
  );
  return seen;
}

const put = (target: "file" | "part") =>
  pageTransport.put({ url: `${STORAGE}/a?sig=1`, body: new Blob(["bytes"]), headers: { "Content-Type": "text/plain" }, target, onProgress: () => undefined });

describe("page transport", () => {
  it("puts the bytes without the API server's headers and reads the ETag", async () => {
    const seen = storageAnswers(() => new HttpResponse(null, { status: 200, headers: { ETag: '"abc"' } }));
    writeStoredToken("secret");
    await expect(put("part")).resolves.toEqual({ etag: '"abc"' });
    expect(seen[0].headers.get("authorization")).toBeNull();
    expect(seen[0].headers.get("x-enterprise-id")).toBeNull();
  });

  it.each([
    ["part", 403, "A URL da parte expirou ou foi recusada pelo storage.", true],
    ["part", 500, "O storage recusou uma parte do upload (HTTP 500).", false],
    ["file", 403, "A URL de upload expirou ou foi recusada pelo storage.", true],
    ["file", 413, "O storage recusou o upload (HTTP 413).", false],
    ["file", "network", "Não foi possível alcançar o storage. Verifique sua conexão.", true],
  ] as const)("tells a %s PUT answered %s", async (target, status, message, recoverable) => {
    storageAnswers(() => (status === "network" ? HttpResponse.error() : new HttpResponse("no", { status })));
    await expect(put(target)).rejects.toMatchObject({ name: "UploadError", stage: "put", message, recoverable });
  });

  it.each([
    ["POST /uploads/multipart/sign", () => HttpResponse.json({ message: "Sessão desconhecida" }, { status: 409 }), "Sessão desconhecida", 409, true],
    ["POST /uploads/multipart/complete", () => HttpResponse.json({ message: "Partes não conferem" }, { status: 400 }), "Partes não conferem", 400, false],
    ["POST /uploads/presign", () => HttpResponse.json({}, { status: 500 }), "Request failed with status code 500", 500, false],
  ] as const)("turns a failed %s into the answer's message", async (route, answer, message, status, recoverable) => {
    answerApi({ [route]: answer });
    const ref = { upload_id: "u", path: "p" };
    const calls = {
      "POST /uploads/multipart/sign": () => pageTransport.signParts({ ...ref, part_numbers: [1] }),
      "POST /uploads/multipart/complete": () => pageTransport.completeMultipart({ ...ref, name: "a", parts: [], expected_parts: 1, size_bytes: 1 }),
      "POST /uploads/presign": () => pageTransport.presign({ name: "a", size_bytes: 1, folder: "annexes" }),
    };
    await expect(calls[route]()).rejects.toMatchObject({ name: "UploadError", message, status, recoverable });
  });

  it("reads the answers' data and dates the ticket", async () => {
    answerApi({
      "POST /uploads/presign": () => HttpResponse.json({ data: { url: `${STORAGE}/x`, headers: {}, path: "annexes/x" } }),
      "POST /uploads/multipart/parts": () => HttpResponse.json({ data: { parts: [{ part_number: 1, etag: '"e"' }] } }),
    });
    const before = Date.now();
    const ticket = await pageTransport.presign({ name: "x", size_bytes: 1, folder: "annexes" });
    expect(ticket).toMatchObject({ url: `${STORAGE}/x`, path: "annexes/x" });
    expect(ticket.expiresAt).toBeGreaterThanOrEqual(before + 30 * 60 * 1000);
    await expect(pageTransport.listParts({ upload_id: "u", path: "p" })).resolves.toEqual([{ part_number: 1, etag: '"e"' }]);
  });
});
