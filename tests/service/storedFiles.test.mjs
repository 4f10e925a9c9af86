import { request } from "node:http";
import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

// Ana's card in Vendas, of fixtures/cards.json, and its id.
const PROPOSTA = "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

const formWith = (name, bytes, type, fields = {}) => {
  const form = new FormData();
  for (const [field, value] of Object.entries(fields)) form.append(field, value);
  form.append(name, new Blob([bytes], { type }), "nota fiscal.pdf");
  return form;
};
const cardId = () => [...standIn.state.cardStore.cards.values()].find((card) => card.uuid === PROPOSTA).id;

/** A GET of the path exactly as written, with no resolving of dot segments on the way. */
function rawGet(path) {
  return new Promise((resolve, reject) => {
    const sent = request({ host: "127.0.0.1", port: standIn.service.apiPort, path, method: "GET" }, (answer) => {
      answer.resume();
      answer.on("end", () => resolve(answer.statusCode));
    });
    sent.on("error", reject);
    sent.end();
  });
}

const served = async (path) => {
  const answer = await fetch(`${standIn.service.apiUrl}/storage/${path.split("/").map(encodeURIComponent).join("/")}`);
  return { status: answer.status, type: answer.headers.get("content-type"), text: await answer.text() };
};

describe("the object store's files under /storage", () => {
  it.each([
    ["a card attachment from a form", async () => (await standIn.call("POST", `/cards/${PROPOSTA}/annexes`, { body: formWith("file", "%PDF-anexo", "application/pdf") })).body.data.path],
    ["a field's file", async () => (await standIn.call("POST", "/inputs/upload-file", { body: formWith("file", "%PDF-anexo", "application/pdf") })).body.file.path],
    [
      "a comment's file",
      async () => (await standIn.call("POST", `/cards/${cardId()}/comments`, { body: formWith("files[]", "%PDF-anexo", "application/pdf", { comment: "Segue" }) })).body.data.attachments[0].path,
    ],
    [
      "a presigned upload",
      async () => {
        const { body } = await standIn.call("POST", "/uploads/presign", { body: { name: "nota fiscal.pdf", size_bytes: 10, folder: "annexes" } });
        await fetch(body.data.url, { method: "PUT", body: "%PDF-anexo", headers: { "Content-Type": "application/pdf" } });
        return body.data.path;
      },
    ],
  ])("serves %s back with the type it came with", async (_, upload) => {
    const path = await upload();
    expect(path).toMatch(/nota fiscal\.pdf$/);
    expect(await served(path)).toEqual({ status: 200, type: "application/pdf", text: "%PDF-anexo" });
  });

  it("serves a multipart upload with the type its creation named", async () => {
    const { body } = await standIn.call("POST", "/uploads/multipart/create", { body: { name: "clip.mp4", size_bytes: 4, folder: "annexes", content_type: "video/mp4" } });
    const upload = body.data;
    const signed = await standIn.call("POST", "/uploads/multipart/sign", { body: { upload_id: upload.upload_id, path: upload.path, part_numbers: [1] } });
    const etag = (await fetch(signed.body.data.urls[0].url, { method: "PUT", body: "mp4!" })).headers.get("etag");
    const parts = [{ part_number: 1, etag }];
    await standIn.call("POST", "/uploads/multipart/complete", { body: { upload_id: upload.upload_id, path: upload.path, name: "clip.mp4", parts, expected_parts: 1, size_bytes: 4 } });
    expect(await served(upload.path)).toEqual({ status: 200, type: "video/mp4", text: "mp4!" });
  });

  it("answers 404 for a path nothing is stored at, and empties with the reset", async () => {
    const { path } = standIn.service.storage.putObject("files/kept/a.txt", Buffer.from("a"), "text/plain");
    expect((await served(path)).status).toBe(200);
    expect((await served("files/none/a.txt")).status).toBe(404);
    expect(await rawGet("/storage")).toBe(404);
    await standIn.control("POST", "/reset");
    expect((await served(path)).status).toBe(404);
  });

  it.each([
    ["a plain parent segment", "/storage/files/../../server.mjs"],
    ["a parent segment at the start", "/storage/../api/auth/me"],
    ["an encoded parent segment", "/storage/files/%2e%2e/%2E%2E/etc/passwd"],
    ["an encoded separator", "/storage/files/..%2f..%2fetc%2fpasswd"],
    ["an encoded backslash", "/storage/files/..%5c..%5cetc"],
    ["a path that resolves into the store", "/api/../storage/files/kept/a.txt"],
    ["a malformed escape", "/storage/files/%zz"],
  ])("refuses %s", async (_, path) => {
    standIn.service.storage.putObject("files/kept/a.txt", Buffer.from("a"), "text/plain");
    expect(await rawGet(path)).toBe(400);
  });
});
