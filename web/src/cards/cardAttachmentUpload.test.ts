import { HttpResponse } from "msw";
import { describe, expect, it, vi } from "vitest";
import { answerApi } from "../test/apiAnswers";
import { sizedFile } from "../offline/uploads/testing/fakeStorage";

const uploadFile = vi.hoisted(() => vi.fn());
vi.mock("../offline/uploadTransfer", async (original) => ({ ...(await original<object>()), uploadFile }));

// The areas' registration at start has loaded the module already, bound to the real transfer.
vi.resetModules();
const { uploadCardAttachment } = await import("./cardAttachmentUpload");

const CARD = "5f6e7d8c-9b0a-4c1d-8e2f-3a4b5c6d7e8f";

describe("card attachment upload", () => {
  it.each([
    ["setup.EXE", 10, "Arquivos .exe não são permitidos."],
    ["filme.mp4", 2 * 1024 ** 3, "filme.mp4 excede o limite de 1.0 GB."],
  ])("refuses %s before any request", async (name, size, message) => {
    const calls = answerApi({});
    await expect(uploadCardAttachment(CARD, sizedFile(size, name))).rejects.toMatchObject({ name: "UploadError", message });
    expect(calls).toEqual([]);
    expect(uploadFile).not.toHaveBeenCalled();
  });

  it("sends a file of 50 MiB as the card's form, and a larger one through storage, then names it to the card", async () => {
    const calls = answerApi({ [`POST /cards/${CARD}/annexes`]: () => HttpResponse.json({ data: { uuid: "annex-1" } }) });
    await expect(uploadCardAttachment(CARD, new File(["small"], "nota.txt"))).resolves.toEqual({ data: { uuid: "annex-1" } });
    expect(calls[0].headers.get("content-type")).toMatch(/^multipart\/form-data/);

    uploadFile.mockResolvedValue({ path: "annexes/u/filme.mp4" });
    const session = { uploadId: "u", path: "p", partSizeBytes: 1, fileSizeBytes: 1, parts: [], serverSideParts: false };
    await uploadCardAttachment(CARD, sizedFile(50 * 1024 * 1024 + 1, "filme.mp4"), { session });
    expect(uploadFile).toHaveBeenCalledWith(expect.objectContaining({ folder: "annexes", session }));
    expect(calls[1].body).toEqual({ upload: { path: "annexes/u/filme.mp4", name: "filme.mp4" } });
  });

  it("tells a refused form upload with the server's message", async () => {
    answerApi({ [`POST /cards/${CARD}/annexes`]: () => HttpResponse.json({ message: "Sem permissão" }, { status: 403 }) });
    await expect(uploadCardAttachment(CARD, new File(["x"], "nota.txt"))).rejects.toMatchObject({ name: "UploadError", message: "Sem permissão", status: 403 });
  });
});
