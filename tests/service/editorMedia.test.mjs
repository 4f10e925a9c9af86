import { describe, expect, it, vi } from "vitest";
import { ACME, BETA, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

function mediaForm(fields, file = new Blob(["png-bytes"], { type: "image/png" }), name = "foto.png") {
  const form = new FormData();
  if (file) form.append("file", file, name);
  for (const [key, value] of Object.entries(fields)) form.append(key, value);
  return form;
}

describe("editor media", () => {
  it("takes a form file for its owner and serves the bytes back at the answered address", async () => {
    const { status, body } = await standIn.call("POST", "/editor/media", { body: mediaForm({ owner_type: "card", owner_id: "71" }) });
    expect(status).toBe(201);
    expect(body.data).toMatchObject({ name: "foto.png", mime: "image/png", size: 9, owner_type: "card", owner_id: 71 });
    const served = await fetch(body.data.url);
    expect(served.headers.get("content-type")).toBe("image/png");
    expect(await served.text()).toBe("png-bytes");
  });

  it("takes a file already put in object storage", async () => {
    const { body: presigned } = await standIn.call("POST", "/uploads/presign", { body: { name: "clip.mp4", size_bytes: 4, folder: "files" } });
    await fetch(presigned.data.url, { method: "PUT", body: "clip" });
    const { status, body } = await standIn.call("POST", "/editor/media", {
      body: { upload: { path: presigned.data.path, name: "clip.mp4" }, owner_type: "note", owner_id: 5 },
    });
    expect(status).toBe(201);
    expect(body.data).toMatchObject({ name: "clip.mp4", mime: "video/mp4", size: 4 });
    expect(await (await fetch(body.data.url)).text()).toBe("clip");
  });

  it.each([
    ["no owner type", { owner_id: "3" }, 422],
    ["an owner being created", { owner_type: "card", owner_id: "-1" }, 422],
    ["an unknown owner type", { owner_type: "board", owner_id: "3" }, 422],
  ])("refuses %s", async (_case, fields, status) => {
    expect((await standIn.call("POST", "/editor/media", { body: mediaForm(fields) })).status).toBe(status);
  });

  it("refuses a request with neither file nor upload, and one without a session", async () => {
    expect((await standIn.call("POST", "/editor/media", { body: { owner_type: "card", owner_id: 3 } })).status).toBe(422);
    expect((await standIn.call("POST", "/editor/media", { body: mediaForm({ owner_type: "card", owner_id: "3" }), token: null })).status).toBe(401);
  });
});

describe("spreadsheet jobs", () => {
  it("records an environment export in its enterprise and publishes it done on the enterprise's channel", async () => {
    const publish = vi.spyOn(standIn.service.realtime, "publish");
    const sent = { environment_id: 12, format: "csv", fields: "basic_custom" };
    const { status, body } = await standIn.call("POST", "/spreadsheet/exports", { body: sent, enterprise: ACME });
    expect(status).toBe(201);
    expect(body.data).toMatchObject({ ...sent, status: "done", filename: "export-1.csv" });
    expect(publish).toHaveBeenCalledWith({
      channels: [`private-dev.enterprise.${body.data.enterprise_id}`],
      name: "spreadsheet.export.updated",
      data: { status: "done", filename: "export-1.csv", error_message: null },
    });
    expect((await standIn.call("GET", "/spreadsheet/exports", { enterprise: ACME })).body.data).toEqual([body.data]);
    expect((await standIn.call("GET", "/spreadsheet/exports", { enterprise: BETA })).body.data).toEqual([]);
    expect((await standIn.call("GET", "/spreadsheet/imports", { enterprise: ACME })).body.data).toEqual([]);
  });

  it.each([
    ["no environment", { format: "csv", fields: "basic_custom" }],
    ["another format", { environment_id: 12, format: "xlsx", fields: "basic_custom" }],
    ["another field set", { environment_id: 12, format: "csv", fields: "all" }],
  ])("refuses an export with %s", async (_case, sent) => {
    expect((await standIn.call("POST", "/spreadsheet/exports", { body: sent, enterprise: ACME })).status).toBe(422);
  });
});
