import "katex/dist/katex.min.css";
// The kit's editor: made from a plugin list and a value (made again when the version
// changes), its frame with the change callback, the body in its variants and the
// floating toolbar.

import type { AnyExtension, Editor } from "@tiptap/core";
import { EditorContent, useEditor } from "@tiptap/react";
import { BubbleMenu } from "@tiptap/react/menus";
import { Bold, Code, Italic, Strikethrough, Underline } from "lucide-react";
import { createContext, useContext, useEffect, useMemo, useState, type DragEvent, type ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { cn } from "../../kit/cn";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { blocksToDoc, type Block, type MarkKey } from "./blocks";
import { EditorDiscussions } from "./EditorDiscussions";
import { useInsertFiles } from "./EditorMediaUploadProvider";
import { editorValue } from "./editorValue";
import { setFilesHandler, setPlaceholder } from "./extensions";
import { toggleMark } from "./transforms";

export interface KitEditorOptions {
  plugins: AnyExtension[];
  value: readonly Block[];
  /** The value is read again when this changes. */
  version: number;
  readOnly?: boolean;
}

export function useKitEditor({ plugins, value, version, readOnly = false }: KitEditorOptions): Editor | null {
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the value is read again only when the version changes
  const content = useMemo(() => blocksToDoc(value), [version]);
  const editor = useEditor({ extensions: plugins, content, editable: !readOnly, shouldRerenderOnTransaction: false }, [version]);
  useEffect(() => {
    if (editor && editor.isEditable === readOnly) editor.setEditable(!readOnly);
  }, [editor, readOnly]);
  return editor;
}

const FrameContext = createContext<Editor | null>(null);

function useFrameEditor(): Editor {
  const editor = useContext(FrameContext);
  if (!editor) throw new Error("the editor body and toolbar belong inside <EditorFrame>");
  return editor;
}

interface FrameProps {
  editor: Editor;
  /** Gets the stored value after each change of the document. */
  onChange?: (value: Block[]) => void;
  children: ReactNode;
}

export function EditorFrame({ editor, onChange, children }: FrameProps) {
  const changed = useAsRef(onChange);
  useEffect(() => {
    const onUpdate = () => changed.current?.(editorValue(editor));
    editor.on("update", onUpdate);
    return () => void editor.off("update", onUpdate);
  }, [editor, changed]);
  return <FrameContext.Provider value={editor}>{children}</FrameContext.Provider>;
}

export type EditorVariant = "default" | "none" | "fullWidth";

const VARIANTS: Record<EditorVariant, string> = {
  default: "mx-auto max-w-3xl px-4 py-3",
  none: "",
  fullWidth: "w-full px-6 py-4",
};

interface BodyProps {
  variant?: EditorVariant;
  placeholder?: string;
  className?: string;
}

const carriesFiles = (event: DragEvent) => Array.from(event.dataTransfer.types).includes("Files");

export function EditorBody({ variant = "default", placeholder = "", className }: BodyProps) {
  const editor = useFrameEditor();
  const { t } = useTranslation();
  const insertFiles = useInsertFiles();
  const [dragging, setDragging] = useState(false);
  useEffect(() => setPlaceholder(editor, placeholder), [editor, placeholder]);
  useEffect(() => {
    setFilesHandler(editor, (files) => void insertFiles(editor, files));
    return () => setFilesHandler(editor, null);
  }, [editor, insertFiles]);
  return (
    <div
      className={cn("oxel-editor relative", VARIANTS[variant], className)}
      data-variant={variant}
      onDragEnter={(event) => setDragging(editor.isEditable && carriesFiles(event))}
      onDragLeave={(event) => !event.currentTarget.contains(event.relatedTarget as Node | null) && setDragging(false)}
      onDrop={() => setDragging(false)}
    >
      <EditorContent editor={editor} />
      {dragging && (
        <div className="pointer-events-none absolute inset-0 flex items-center justify-center rounded-md border-2 border-dashed border-primary bg-background/80 text-sm font-medium">
          {t("editor_drop_files")}
        </div>
      )}
      <EditorDiscussions editor={editor} />
    </div>
  );
}

const TOOLBAR: { key: MarkKey; mark: string; label: string; Icon: typeof Bold }[] = [
  { key: "bold", mark: "bold", label: "editor_bold", Icon: Bold },
  { key: "italic", mark: "italic", label: "editor_italic", Icon: Italic },
  { key: "underline", mark: "underline", label: "editor_underline", Icon: Underline },
  { key: "strikethrough", mark: "strike", label: "editor_strikethrough", Icon: Strikethrough },
  { key: "code", mark: "code", label: "editor_code", Icon: Code },
];

/** The formatting buttons over a selection. */
export function FloatingToolbar() {
  const editor = useFrameEditor();
  const { t } = useTranslation();
  return (
    <BubbleMenu editor={editor} className="flex gap-0.5 rounded-md border bg-popover p-1 shadow-md">
      {TOOLBAR.map(({ key, mark, label, Icon }) => (
        <button
          key={key}
          type="button"
          aria-label={t(label)}
          aria-pressed={editor.isActive(mark)}
          className="rounded p-1.5 hover:bg-muted aria-pressed:bg-muted"
          onMouseDown={(event) => event.preventDefault()}
          onClick={() => toggleMark(editor, key)}
        >
          <Icon className="size-4" aria-hidden />
        </button>
      ))}
    </BubbleMenu>
  );
}
