import { request } from "node:http";
import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

// Ana's card in Vendas, of fixtures/cards.json, and its id.
const PROPOSTA = "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

const PDF = { name: "nota fiscal.pdf", type: "application/pdf", text: "%PDF-anexo" };
const PNG = { name: "capa.png", type: "image/png", text: "PNG-capa" };

const formWith = (name, file, fields = {}) => {
  const form = new FormData();
  for (const [field, value] of Object.entries(fields)) form.append(field, value);
  form.append(name, new Blob([file.text], { type: file.type }), file.name);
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

const fetched = async (address) => {
  const answer = await fetch(address);
  return { status: answer.status, type: answer.headers.get("content-type"), text: await answer.text() };
};
const served = (path) => fetched(`${standIn.service.apiUrl}/storage/${path.split("/").map(encodeURIComponent).join("/")}`);
/** The page's address of a file answered by its path only: the storage address, "/" and the path. */
const pageAddress = (path) => `${standIn.service.storage.servedAt}/${path}`;

async function presignedPut(file) {
  const { body } = await standIn.call("POST", "/uploads/presign", { body: { name: file.name, size_bytes: file.text.length, folder: "annexes" } });
  await fetch(body.data.url, { method: "PUT", body: file.text, headers: { "Content-Type": file.type } });
  return body.data.path;
}

async function registeredFieldFile(file) {
  const field = await standIn.call("POST", "/environment/input", { body: { name: "Contrato", type: "file", enterprise_id: 3, sort: 0, hide: 0, environment_id: 9, options: [] } });
  const uploaded = (await standIn.call("POST", "/inputs/upload-file", { body: formWith("file", file) })).body.file;
  const body = { ...uploaded, input_card_id: field.body.id, content_inputs_id: 0, uuid_card: PROPOSTA, file_size_bytes: file.text.length };
  return (await standIn.call("POST", "/input/upload-data-file", { body })).body.file.path;
}

async function boardCover() {
  const { body } = await standIn.call("GET", "/environment/9/board");
  return body.pipelines.flatMap((column) => column.cards.data).find((item) => item.card.uuid === PROPOSTA).card.last_annex;
}

const attach = async (body) => (await standIn.call("POST", `/cards/${PROPOSTA}/annexes`, { body })).body.data;

describe("the object store's files under /storage", () => {
  // each upload answers the stored path and the address the page reads the file at
  it.each([
    [
      "a card attachment from a form",
      PDF,
      async (file) => {
        const annex = await attach(formWith("file", file));
        return { path: annex.path, address: annex.urls.original };
      },
    ],
    [
      "a card attachment of a presigned upload",
      PDF,
      async (file) => {
        const annex = await attach({ upload: { path: await presignedPut(file), name: file.name } });
        return { path: annex.path, address: annex.urls.original };
      },
    ],
    [
      "a comment's file",
      PDF,
      async (file) => {
        const comment = (await standIn.call("POST", `/cards/${cardId()}/comments`, { body: formWith("files[]", file, { comment: "Segue" }) })).body.data;
        return { path: comment.attachments[0].path, address: comment.attachments[0].url };
      },
    ],
    [
      "a field's file, uploaded and registered on the card",
      PDF,
      async (file) => {
        const path = await registeredFieldFile(file);
        return { path, address: pageAddress(path) };
      },
    ],
    [
      "a presigned upload",
      PDF,
      async (file) => {
        const path = await presignedPut(file);
        return { path, address: pageAddress(path) };
      },
    ],
    [
      "a card's cover, as the board answers it",
      PNG,
      async (file) => {
        const annex = await attach(formWith("file", file));
        return { path: annex.path, address: (await boardCover()).url };
      },
    ],
  ])("serves %s back with the type it came with", async (_, file, upload) => {
    const { path, address } = await upload(file);
    expect(path.endsWith(`/${file.name}`)).toBe(true);
    const wanted = { status: 200, type: file.type, text: file.text };
    expect(await served(path)).toEqual(wanted);
    expect(await fetched(address)).toEqual(wanted);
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
