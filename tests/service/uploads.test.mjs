import { createHash } from "node:crypto";
import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

// Ana's card in Vendas, of fixtures/cards.json.
const PROPOSTA = "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3";
const MIB = 1024 * 1024;

const standIn = useStandIn({ fixtures: ["default", "cards"] });

const storage = () => standIn.service.storage;
const md5 = (bytes) => `"${createHash("md5").update(bytes).digest("hex")}"`;
const bytesOf = (size, seed = 1) => Buffer.alloc(size, seed);
const put = (url, body, headers = {}) => fetch(url, { method: "PUT", body, headers: { Origin: "http://page.test", ...headers } });

async function created(name = "video.mp4", size = 12 * MIB) {
  const { status, body } = await standIn.call("POST", "/uploads/multipart/create", { body: { name, size_bytes: size, folder: "annexes", content_type: "video/mp4" } });
  expect(status).toBe(200);
  return body.data;
}

async function signed(upload, numbers) {
  const { body } = await standIn.call("POST", "/uploads/multipart/sign", { body: { upload_id: upload.upload_id, path: upload.path, part_numbers: numbers } });
  return Object.fromEntries(body.data.urls.map(({ part_number, url }) => [part_number, url]));
}

const complete = (upload, parts, expected_parts, size_bytes) =>
  standIn.call("POST", "/uploads/multipart/complete", { body: { upload_id: upload.upload_id, path: upload.path, name: "video.mp4", parts, expected_parts, size_bytes } });

describe("presigned single upload", () => {
  it("stores the bytes at the signed address, answers a quoted MD5 ETag, and confirms the object", async () => {
    const { body } = await standIn.call("POST", "/uploads/presign", { body: { name: "a/b.pdf", size_bytes: 3, folder: "files" } });
    const { url, path } = body.data;
    expect(path).toMatch(/^files\/[0-9a-f-]{36}\/a_b\.pdf$/);
    expect(new URL(url).origin).toBe(standIn.service.storageUrl);

    const answer = await put(url, "abc");
    expect(answer.status).toBe(200);
    expect(answer.headers.get("etag")).toBe(md5("abc"));
    expect(answer.headers.get("access-control-expose-headers")).toBe("ETag");
    await expect(storage().readObject(path)).resolves.toEqual(Buffer.from("abc"));
    const confirmed = await standIn.call("POST", "/uploads/confirm", { body: { path, name: "b.pdf" } });
    expect(confirmed.body.data).toMatchObject({ path, original_name: "b.pdf", extension: "pdf", size: 3 });
  });

  it.each([
    ["a changed signature", (url) => url.replace(/X-Signature=../, "X-Signature=00")],
    ["a changed expiry", (url) => url.replace(/X-Expires=\d+/, "X-Expires=9999999999")],
    ["another path", (url) => url.replace("/o/files/", "/o/chat/")],
  ])("refuses %s with 403", async (_, change) => {
    const { body } = await standIn.call("POST", "/uploads/presign", { body: { name: "b.pdf", size_bytes: 3, folder: "files" } });
    expect((await put(change(body.data.url), "abc")).status).toBe(403);
  });

  it("answers preflights, and hides the ETag from the page while the switch says so", async () => {
    const { body } = await standIn.call("POST", "/uploads/presign", { body: { name: "b.pdf", size_bytes: 3, folder: "files" } });
    const preflight = await fetch(body.data.url, { method: "OPTIONS", headers: { Origin: "http://page.test", "Access-Control-Request-Method": "PUT", "Access-Control-Request-Headers": "content-type" } });
    expect(preflight.status).toBe(204);
    expect(preflight.headers.get("access-control-allow-headers")).toBe("content-type");
    await standIn.control("POST", "/storage", { switches: { exposeEtag: false } });
    const answer = await put(body.data.url, "abc");
    expect(answer.headers.get("access-control-expose-headers")).toBeNull();
    expect(answer.headers.get("access-control-allow-origin")).toBe("http://page.test");
  });

  it("refuses the API requests without a session and with bad fields", async () => {
    expect((await standIn.call("POST", "/uploads/presign", { token: null, body: { name: "b", size_bytes: 1, folder: "files" } })).status).toBe(401);
    expect((await standIn.call("POST", "/uploads/presign", { body: { name: "b", size_bytes: 1, folder: "../x" } })).status).toBe(422);
    expect((await standIn.call("POST", "/uploads/confirm", { body: { path: "files/none", name: "b" } })).status).toBe(404);
    expect((await standIn.control("POST", "/storage", { switches: { partSize: -1 } })).status).toBe(422);
  });
});

describe("multipart upload", () => {
  it("puts parts, lists them, checks the completion against the parts, size and count, and joins them", async () => {
    const upload = await created("video.mp4", 11);
    expect(upload).toMatchObject({ part_size: null, server_side_parts: false });
    const urls = await signed(upload, [1, 2]);
    const first = await put(urls[1], bytesOf(6, 1));
    const second = await put(urls[2], bytesOf(5, 2));
    const parts = [
      { part_number: 1, etag: first.headers.get("etag") },
      { part_number: 2, etag: second.headers.get("etag") },
    ];
    const listed = await standIn.call("POST", "/uploads/multipart/parts", { body: { upload_id: upload.upload_id, path: upload.path } });
    expect(listed.body.data.parts).toEqual(parts);

    await standIn.control("POST", "/storage", { switches: { listParts: false } });
    expect((await complete(upload, [parts[0], { part_number: 2, etag: '"x"' }], 2, 11)).body.message).toBe("A parte 2 não confere.");
    expect((await complete(upload, [parts[0]], 2, 11)).body.message).toBe("Esperadas 2 partes, recebidas 1.");
    expect((await complete(upload, parts, 2, 12)).body.message).toBe("O tamanho 11 não confere com size_bytes 12.");
    const done = await complete(upload, parts, 2, 11);
    expect(done.status).toBe(200);
    await expect(storage().readObject(upload.path)).resolves.toEqual(Buffer.concat([bytesOf(6, 1), bytesOf(5, 2)]));
  });

  it("completes with the parts it lists itself when the page could not read their ETags", async () => {
    const upload = await created("video.mp4", 4);
    const urls = await signed(upload, [1]);
    await put(urls[1], bytesOf(4));
    expect((await complete(upload, [], 1, 4)).status).toBe(200);
  });

  it.each([
    [{ multipart: false }, "/uploads/multipart/create", 404],
    [{ listParts: false }, "/uploads/multipart/parts", 404],
  ])("with %j answers %s with %i", async (switches, path, status) => {
    const upload = await created();
    await standIn.control("POST", "/storage", { switches });
    const body = { upload_id: upload.upload_id, path: upload.path, name: "v", size_bytes: 1, folder: "annexes" };
    expect((await standIn.call("POST", path, { body })).status).toBe(status);
  });

  it("offers the part size and server-side parts of its switches, and drops an aborted upload", async () => {
    await standIn.control("POST", "/storage", { switches: { partSize: 8 * MIB, serverSideParts: true } });
    const upload = await created();
    expect(upload).toMatchObject({ part_size: 8 * MIB, server_side_parts: true });
    const urls = await signed(upload, [1]);
    await standIn.call("POST", "/uploads/multipart/abort", { body: { upload_id: upload.upload_id, path: upload.path } });
    expect((await put(urls[1], "x")).status).toBe(404);
    expect((await standIn.call("POST", "/uploads/multipart/sign", { body: { upload_id: upload.upload_id, path: upload.path, part_numbers: [1] } })).status).toBe(404);
  });

  it("refuses the next PUTs, cuts one midway, and stalls parts halfway until released", async () => {
    const upload = await created();
    const urls = await signed(upload, [1, 2, 3]);
    await standIn.control("POST", "/storage", { switches: { rejectNextPuts: 1 } });
    expect((await put(urls[1], bytesOf(10))).status).toBe(403);
    expect((await put(urls[1], bytesOf(10))).status).toBe(200);

    await standIn.control("POST", "/storage", { switches: { cutNextPut: true } });
    await expect(put(urls[2], bytesOf(MIB))).rejects.toThrow();

    await standIn.control("POST", "/storage", { switches: { stallAfterParts: 1 } });
    let finished = false;
    const stalled = put(urls[3], bytesOf(MIB)).then((answer) => {
      finished = true;
      return answer;
    });
    await expect.poll(() => storage().puts.at(-1)?.status).toBe("stalled");
    expect(finished).toBe(false);
    await standIn.control("POST", "/storage", { switches: { stallAfterParts: null } });
    expect((await stalled).status).toBe(200);
    const listed = await standIn.call("POST", "/uploads/multipart/parts", { body: { upload_id: upload.upload_id, path: upload.path } });
    expect(listed.body.data.parts.map((part) => part.part_number)).toEqual([1, 3]);
  });
});

describe("card attachments", () => {
  it("takes a form with the file or a stored upload, and lists both", async () => {
    const form = new FormData();
    form.append("file", new Blob([bytesOf(2 * MIB)]), "planilha.xlsx");
    const sent = await standIn.call("POST", `/cards/${PROPOSTA}/annexes`, { body: form });
    expect(sent.status).toBe(201);
    expect(sent.body.data).toMatchObject({ name: "planilha.xlsx", extension: "xlsx", size: 2 * MIB, is_image: false });

    const { body } = await standIn.call("POST", "/uploads/presign", { body: { name: "foto.png", size_bytes: 3, folder: "annexes" } });
    await put(body.data.url, "png");
    const named = await standIn.call("POST", `/cards/${PROPOSTA}/annexes`, { body: { upload: { path: body.data.path, name: "foto.png" } } });
    expect(named.body.data).toMatchObject({ name: "foto.png", size: 3, is_image: true, path: body.data.path });

    const listed = await standIn.call("GET", `/cards/${PROPOSTA}/annexes`);
    expect(listed.body.data.map((annex) => annex.name)).toEqual(["foto.png", "planilha.xlsx"]);
  });

  it.each([
    ["a file of 50 MiB", 50 * MIB, 201],
    ["a file past 50 MiB", 50 * MIB + 1, 413],
    ["a body past the form limit", 52 * MIB, 413],
  ])("answers a form with %s (%i bytes) with %i", async (_, size, status) => {
    const form = new FormData();
    form.append("file", new Blob([bytesOf(size)]), "video.mp4");
    const sent = await standIn.call("POST", `/cards/${PROPOSTA}/annexes`, { body: form });
    expect(sent.status).toBe(status);
    const listed = await standIn.call("GET", `/cards/${PROPOSTA}/annexes`);
    expect(listed.body.data.map((annex) => annex.size)).toEqual(status === 201 ? [size] : []);
  }, 60_000);

  it("keeps the card's count and cover, its first image by the image's own address, and answers the cover", async () => {
    const attach = async (name) => {
      const form = new FormData();
      form.append("file", new Blob(["x"]), name);
      return (await standIn.call("POST", `/cards/${PROPOSTA}/annexes`, { body: form })).body;
    };
    expect((await attach("ata.pdf")).last_annex).toBeNull();
    const image = (await attach("foto.png")).data;
    const { data: pdf, last_annex: cover } = await attach("ata2.pdf");
    const address = image.urls.original;
    expect(image.urls).toEqual({ original: address, 1500: address, 750: address, 250: address });
    expect(pdf.urls).toEqual({ original: expect.stringMatching(/\/storage\/annexes\/.+\/ata2\.pdf$/), 1500: null, 750: null, 250: null });
    expect(cover).toEqual({ id: image.id, uuid: image.uuid, name: "foto.png", extension: "png", url: address });
    const card = (await standIn.call("GET", `/card/${PROPOSTA}`)).body.card;
    expect(card).toMatchObject({ attachments_count: 3, last_annex: cover });
  });

  it("refuses an upload that is not in storage", async () => {
    const stranger = { upload: { path: "annexes/none", name: "x.png" } };
    expect((await standIn.call("POST", `/cards/${PROPOSTA}/annexes`, { body: stranger })).status).toBe(422);
  });
});
