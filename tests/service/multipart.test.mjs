import { createServer } from "node:http";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { HttpError, formRecord, parseFormBody, readBody, sendJson } from "./lib/http.mjs";
import { Router } from "./lib/router.mjs";
import { useStandIn } from "./support/standIn.mjs";

const PNG = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x2d, 0x2d, 0x0d, 0x0a, 0x00, 0xff]);

/** A FormData object as fetch sends it: the body bytes and the content type with its boundary. */
async function encoded(form) {
  const request = new Request("http://127.0.0.1/", { method: "POST", body: form });
  return { raw: Buffer.from(await request.arrayBuffer()), contentType: request.headers.get("content-type") };
}

function formOf(entries) {
  const form = new FormData();
  for (const [name, value] of entries) form.append(name, value);
  return form;
}

const handWritten = (text) => ({ raw: Buffer.from(text.replaceAll("\n", "\r\n")), contentType: "multipart/form-data; boundary=b" });

function refusal(read) {
  try {
    read();
  } catch (error) {
    if (error instanceof HttpError) return { status: error.status, message: error.body.message };
    throw error;
  }
  return null;
}

describe("the multipart/form-data reader", () => {
  it("reads text fields, repeated fields and files with their name and type, byte for byte", async () => {
    const { raw, contentType } = await encoded(
      formOf([
        ["name", "Ana Souza"],
        ["note", "descrição ✓\r\n--b"],
        ["empty", ""],
        ["tags[]", "a"],
        ["tags[]", "b"],
        ["avatar", new File([PNG], "foto de perfil ç.png", { type: "image/png" })],
        ["attachments[]", new File(["x"], "a.bin")],
        ["attachments[]", new File([], "empty.txt", { type: "text/plain" })],
      ]),
    );
    const { fields, files } = parseFormBody(raw, contentType);
    expect({ ...fields }).toEqual({ name: "Ana Souza", note: "descrição ✓\r\n--b", empty: "", "tags[]": ["a", "b"] });
    expect(files.avatar).toEqual({ filename: "foto de perfil ç.png", type: "image/png", data: PNG });
    expect(files["attachments[]"].map(({ filename, type, data }) => [filename, type, data.toString()])).toEqual([
      ["a.bin", "application/octet-stream", "x"],
      ["empty.txt", "text/plain", ""],
    ]);
  });

  it("skips a preamble and reads quoted parameters; a request without such a body reads as none", () => {
    const { raw, contentType } = handWritten(
      'preamble\n--b\ncontent-disposition: form-data; name="say \\"hi\\""; filename="a;b.txt"\nContent-Type: text/csv\n\n1;2\n--b--\nepilogue',
    );
    const { files } = parseFormBody(raw, contentType);
    expect(files['say "hi"']).toEqual({ filename: "a;b.txt", type: "text/csv", data: Buffer.from("1;2") });
    expect(parseFormBody(Buffer.from("{}"), "application/json")).toBeNull();
    expect(parseFormBody(Buffer.alloc(0), contentType)).toBeNull();
  });

  it.each([
    ["no boundary", { raw: Buffer.from("--b--"), contentType: "multipart/form-data" }, /no boundary/],
    ["no opening boundary", handWritten('Content-Disposition: form-data; name="a"\n\nv\n--c--'), /no opening boundary/],
    ["no closing boundary", handWritten('--b\nContent-Disposition: form-data; name="a"\n\nv'), /no closing boundary/],
    ["a boundary run on", handWritten('--bx\nContent-Disposition: form-data; name="a"\n\nv\n--b--'), /line end/],
    ["headers without their end", handWritten('--b\nContent-Disposition: form-data; name="a"\nv\n--b--'), /end of its headers/],
    ["a header line without a name", handWritten("--b\nbroken\n\nv\n--b--"), /header without a name/],
    ["a part without disposition", handWritten("--b\nContent-Type: text/plain\n\nv\n--b--"), /disposition/],
    ["a part without headers", handWritten("--b\n\nv\n--b--"), /disposition/],
    ["a part without a name", handWritten("--b\nContent-Disposition: form-data\n\nv\n--b--"), /without a name/],
  ])("refuses %s with 400", (_case, { raw, contentType }, message) => {
    expect(refusal(() => parseFormBody(raw, contentType))).toEqual({ status: 400, message: expect.stringMatching(message) });
  });
});

describe("a route's body limit, over HTTP", () => {
  let server;
  let url;

  beforeAll(async () => {
    // A route with a small limit, read as the stand-in reads it, answering what it got.
    const router = new Router().post("/upload", () => undefined, { maxBodyBytes: 1024 });
    server = createServer(async (request, response) => {
      try {
        const raw = await readBody(request, router.match(request.method, request.url).maxBodyBytes);
        sendJson(response, 200, formRecord(parseFormBody(raw, request.headers["content-type"])));
      } catch (error) {
        sendJson(response, error.status, error.body);
      }
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    url = `http://127.0.0.1:${server.address().port}/upload`;
  });

  afterAll(() => new Promise((resolve) => server.close(resolve)));

  it.each([
    ["a form within the limit", 200, new File(["x".repeat(500)], "a.txt", { type: "text/plain" })],
    ["a form over the limit", 413, new File(["x".repeat(64 * 1024)], "a.txt", { type: "text/plain" })],
  ])("answers %s with %i", async (_case, status, file) => {
    const answer = await fetch(url, { method: "POST", body: formOf([["title", "t"], ["file", file]]) });
    expect(answer.status).toBe(status);
    if (status === 200) {
      expect(await answer.json()).toEqual({ fields: { title: "t" }, files: { file: { filename: "a.txt", type: "text/plain", size: 500 } } });
    }
  });
});

describe("forms sent to the stand-in", () => {
  const standIn = useStandIn();

  it("are logged with their fields and file sizes; a malformed one gets 400 and one over the default limit 413", async () => {
    const form = formOf([["title", "t"], ["file", new File([PNG], "p.png", { type: "image/png" })]]);
    await standIn.call("POST", "/nowhere", { body: form });
    expect(standIn.state.requests.at(-1).body).toEqual({
      fields: { title: "t" },
      files: { file: { filename: "p.png", type: "image/png", size: PNG.length } },
    });

    const broken = await fetch(`${standIn.url}/api/nowhere`, {
      method: "POST",
      headers: { "Content-Type": "multipart/form-data; boundary=b" },
      body: "--b\r\n\r\n",
    });
    expect(broken.status).toBe(400);
    const large = formOf([["file", new File([Buffer.alloc(1024 * 1024 + 1)], "big.bin")]]);
    expect((await standIn.call("POST", "/nowhere", { body: large })).status).toBe(413);
  });
});
