import { act, fireEvent, render, screen } from "@testing-library/react";
import type { Editor } from "@tiptap/core";
import { describe, expect, it, vi } from "vitest";
import type { Block } from "./blocks";
import { EditorBody, EditorFrame, useKitEditor } from "./Editor";
import { editorKit } from "./extensions";
import { MARK_BOLD, toggleMark } from "./transforms";

const VALUE: Block[] = [{ type: "p", children: [{ text: "olá" }] }];

function Kit({ readOnly, onChange, onEditor }: { readOnly: boolean; onChange: (value: Block[]) => void; onEditor: (editor: Editor) => void }) {
  const editor = useKitEditor({ plugins: editorKit, value: VALUE, version: 0, readOnly });
  if (!editor) return null;
  onEditor(editor);
  return (
    <EditorFrame editor={editor} onChange={onChange}>
      <EditorBody variant="fullWidth" placeholder="Escreva" />
    </EditorFrame>
  );
}

const dragged = { dataTransfer: { types: ["Files"] } };

describe("editor body", () => {
  it("hands each change to the frame's callback as stored blocks, bold by its key", () => {
    const onChange = vi.fn();
    let editor: Editor | null = null;
    render(<Kit readOnly={false} onChange={onChange} onEditor={(made) => (editor = made)} />);
    act(() => {
      editor?.commands.selectAll();
      if (editor) toggleMark(editor, MARK_BOLD);
    });
    expect(onChange).toHaveBeenLastCalledWith([{ type: "p", children: [{ text: "olá", bold: true }] }]);
  });

  it.each([
    [false, true],
    [true, false],
  ])("read-only %s: the drop hint shows while files are dragged over: %s", (readOnly, shown) => {
    const { container } = render(<Kit readOnly={readOnly} onChange={vi.fn()} onEditor={vi.fn()} />);
    const body = container.querySelector('[data-variant="fullWidth"]') as HTMLElement;
    fireEvent.dragEnter(body, dragged);
    expect(screen.queryByText("editor_drop_files") !== null).toBe(shown);
    fireEvent.drop(body, dragged);
    expect(screen.queryByText("editor_drop_files")).toBeNull();
  });
});
