// The kit's main path in Chromium against the stand-in: a dropped picture uploads and
// loads from the server, a typed link gets its preview, and the saved value reloads as
// the same document.

import "../../styles/main.css";
import { render } from "@testing-library/react";
import type { Editor } from "@tiptap/core";
import { useEffect } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { userEvent } from "vitest/browser";
import { useLinkPreviewAutoInsert } from "../../chat/linkPreviews";
import { settings } from "../../core/settings";
import type { Block } from "./blocks";
import { EditorBody, EditorFrame, FloatingToolbar, useKitEditor } from "./Editor";
import { EditorMediaUploadProvider } from "./EditorMediaUploadProvider";
import { editorValue } from "./editorValue";
import { editorKit } from "./extensions";

// Ana's token of the stand-in's default fixture.
localStorage.setItem("token", "fixture-token-ana");

interface Shown {
  editor: Editor | null;
  saved: Block[];
  uploading: boolean[];
}

function reporter(shown: Shown) {
  return {
    editor: (editor: Editor | null) => (shown.editor = editor),
    saved: (saved: Block[]) => (shown.saved = saved),
    uploading: (uploading: boolean) => shown.uploading.push(uploading),
  };
}

function KitUnderTest({ value, version, report }: { value: Block[]; version: number; report: ReturnType<typeof reporter> }) {
  const editor = useKitEditor({ plugins: editorKit, value, version });
  useLinkPreviewAutoInsert(editor, value, version);
  useEffect(() => void report.editor(editor), [editor, report]);
  if (!editor) return null;
  return (
    <EditorMediaUploadProvider type="card" id={71} onUploadingChange={report.uploading}>
      <EditorFrame editor={editor} onChange={report.saved}>
        <EditorBody placeholder="Escreva algo" />
        <FloatingToolbar />
      </EditorFrame>
    </EditorMediaUploadProvider>
  );
}

function picture(): Promise<File> {
  const canvas = document.createElement("canvas");
  canvas.width = canvas.height = 8;
  const context = canvas.getContext("2d");
  if (context) context.fillStyle = "#5a1880";
  context?.fillRect(0, 0, 8, 8);
  return new Promise((resolve) => canvas.toBlob((blob) => resolve(new File([blob ?? new Blob()], "capa.png", { type: "image/png" })), "image/png"));
}

function drop(target: Element, file: File) {
  const dataTransfer = new DataTransfer();
  dataTransfer.items.add(file);
  const { left, bottom } = target.getBoundingClientRect();
  target.dispatchEvent(new DragEvent("drop", { dataTransfer, clientX: left + 4, clientY: bottom - 4, bubbles: true, cancelable: true }));
}

afterEach(() => document.body.replaceChildren());

// Uploads and image loads go through the stand-in: room for a loaded machine.
const SLOW = { timeout: 15_000, interval: 50 };

describe("the editor kit against the stand-in", () => {
  it("uploads a dropped picture, previews a typed link and reloads the saved value as the same document", { timeout: 60_000 }, async () => {
    const shown: Shown = { editor: null, saved: [], uploading: [] };
    const start: Block[] = [{ type: "p", children: [{ text: "" }] }];
    const report = reporter(shown);
    const view = render(<KitUnderTest value={start} version={0} report={report} />);
    const body = await vi.waitFor(() => view.container.querySelector(".ProseMirror") ?? Promise.reject(new Error("no editor yet")), SLOW);

    drop(body, await picture());
    const image = await vi.waitFor(() => {
      const found = body.querySelector<HTMLImageElement>('figure[data-media="img"] img');
      if (!found?.complete || found.naturalWidth === 0) throw new Error("the picture has not loaded");
      return found;
    }, SLOW);
    expect(image.src.startsWith(new URL(settings.api_base_url).origin)).toBe(true);
    expect(shown.uploading).toEqual([true, false]);

    shown.editor?.commands.focus("start");
    await userEvent.keyboard("veja https://example.com/a ");
    await vi.waitFor(() => body.querySelector('[data-link-preview="https://example.com/a"]') ?? Promise.reject(new Error("no preview yet")), SLOW);
    expect(shown.saved.map((block) => block.type)).toEqual(["p", "link_preview", "img"]);

    const saved = JSON.parse(JSON.stringify(shown.saved)) as Block[];
    view.rerender(<KitUnderTest value={saved} version={1} report={report} />);
    await vi.waitFor(() => (shown.editor && editorValue(shown.editor)[2]?.type === "img" ? true : Promise.reject(new Error("not rebuilt"))), SLOW);
    expect(editorValue(shown.editor as Editor)).toEqual(saved);
  });
});
