import { renderHook } from "@testing-library/react";
import type { Editor } from "@tiptap/core";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { toast } from "../../kit/toast";
import { sizedFile } from "../../offline/uploads/testing/fakeStorage";
import { answerApi, type ApiCall } from "../../test/apiAnswers";
import { kitEditor } from "../editorKitTesting";
import { editorValue } from "./editorValue";
import { EditorMediaUploadProvider, MEDIA_NEEDS_OWNER, useInsertFiles } from "./EditorMediaUploadProvider";

const uploadFile = vi.hoisted(() => vi.fn());
vi.mock("../../offline/uploadTransfer", async (original) => ({ ...(await original<object>()), uploadFile }));

const MIB = 1024 * 1024;
let editor: Editor | null = null;
afterEach(() => editor?.destroy());

function mediaAnswer(call: ApiCall) {
  const name = call.body && typeof call.body === "object" ? (call.body as { upload: { name: string } }).upload.name : "foto.png";
  return HttpResponse.json({ data: { url: `https://media.test/${name}`, name, mime: "x/y", size: 5 } }, { status: 201 });
}

function setUp(owner: { type: "card" | "note"; id: unknown } | null, answer = mediaAnswer) {
  const calls = answerApi({ "POST /editor/media": answer });
  const uploading = vi.fn();
  const wrapper = owner ? ({ children }: { children: ReactNode }) => <EditorMediaUploadProvider {...owner} onUploadingChange={uploading}>{children}</EditorMediaUploadProvider> : undefined;
  const insertFiles = renderHook(() => useInsertFiles(), { wrapper }).result.current;
  const errors = vi.spyOn(toast, "error");
  editor = kitEditor();
  const current = editor;
  return { calls, uploading, errors, insert: (files: File[]) => insertFiles(current, files), value: () => editorValue(current).slice(1) };
}

describe("editor media uploads", () => {
  it("sends a small file as a form for its owner and inserts the answered image", async () => {
    const { calls, uploading, insert, value } = setUp({ type: "card", id: 71 });
    await insert([new File(["png"], "foto.png", { type: "image/png" })]);
    const form = await calls[0].request.formData();
    expect([form.get("owner_type"), form.get("owner_id"), form.has("file")]).toEqual(["card", "71", true]);
    expect(value()).toEqual([{ type: "img", url: "https://media.test/foto.png", name: "foto.png", mime: "x/y", size: 5, children: [{ text: "" }] }]);
    expect(uploading.mock.calls).toEqual([[true], [false]]);
  });

  it("puts a file above 50 MiB in storage first, then names it for its owner", async () => {
    uploadFile.mockResolvedValue({ path: "files/u/filme.mp4" });
    const { calls, insert, value } = setUp({ type: "note", id: 5 });
    await insert([sizedFile(50 * MIB + 1, "filme.mp4")]);
    expect(uploadFile).toHaveBeenCalledWith(expect.objectContaining({ folder: "files" }));
    expect(calls[0].body).toEqual({ upload: { path: "files/u/filme.mp4", name: "filme.mp4" }, owner_type: "note", owner_id: 5 });
    expect(value()[0]).toMatchObject({ type: "video", url: "https://media.test/filme.mp4" });
  });

  it.each([
    ["no provider", null, MEDIA_NEEDS_OWNER],
    ["a card being created", { type: "card" as const, id: -3 }, MEDIA_NEEDS_OWNER],
    ["an owner without an id", { type: "note" as const, id: undefined }, MEDIA_NEEDS_OWNER],
  ])("inserts nothing with %s and says why", async (_case, owner, message) => {
    const { calls, errors, insert, value } = setUp(owner);
    await insert([new File(["png"], "foto.png", { type: "image/png" })]);
    expect(errors).toHaveBeenCalledWith(message);
    expect([calls, value()]).toEqual([[], []]);
  });

  it.each([
    ["a blocked file", new File(["x"], "setup.EXE"), "Arquivos .exe não são permitidos."],
    ["an oversized file", sizedFile(2 * 1024 ** 3, "filme.mp4"), "filme.mp4 excede o limite de 1.0 GB."],
  ])("refuses %s with its message, and the drop's other files go on", async (_case, refused, message) => {
    const { calls, errors, insert, value } = setUp({ type: "card", id: 71 });
    await insert([refused, new File(["png"], "foto.png", { type: "image/png" })]);
    expect(errors).toHaveBeenCalledWith(message);
    expect(calls).toHaveLength(1);
    expect(value().map((block) => block.name)).toEqual(["foto.png"]);
  });

  it("removes a failed upload's placeholder and shows the answer's message while the others go on", async () => {
    let count = 0;
    const failFirst = (call: ApiCall) => (++count === 1 ? HttpResponse.json({ message: "Sem espaço." }, { status: 507 }) : mediaAnswer(call));
    const { errors, uploading, insert, value } = setUp({ type: "card", id: 71 }, failFirst);
    const pending = insert([new File(["a"], "a.png", { type: "image/png" }), new File(["b"], "b.png", { type: "image/png" })]);
    expect(value().map((block) => block.type)).toEqual([]); // placeholders are not stored
    expect(editor?.getJSON().content?.filter((node) => node.type === "mediaUpload")).toHaveLength(2);
    await pending;
    expect(errors).toHaveBeenCalledWith("Sem espaço.");
    expect(value()).toHaveLength(1);
    expect(editor?.getJSON().content?.some((node) => node.type === "mediaUpload")).toBe(false);
    expect(uploading.mock.calls).toEqual([[true], [false]]);
  });
});
