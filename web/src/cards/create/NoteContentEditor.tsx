// The create dialog's description when a note is turned into a task: a small editor of the
// kit holding the note's rich text, handing each edit back as JSON text.

import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { EditorBody, EditorFrame, FloatingToolbar, editorKit, useKitEditor } from "../../notes/editorKit";
import { contentBlocks } from "./noteContent";

export function NoteContentEditor({ initialContent, onChange }: { initialContent: string; onChange: (content: string) => void }) {
  const { t } = useTranslation();
  // The editor starts once from the note; its edits are its own from then on.
  const [value] = useState(() => contentBlocks(initialContent));
  const editor = useKitEditor({ plugins: editorKit, value, version: 0 });
  if (!editor) return null;
  return (
    <EditorFrame editor={editor} onChange={(blocks) => onChange(JSON.stringify(blocks))}>
      <div data-slot="create-task-content" className="max-h-64 min-h-24 overflow-y-auto rounded-md border px-3 py-2 text-sm">
        <EditorBody variant="none" placeholder={t("add_description_placeholder", "Adicionar descrição...")} />
      </div>
      <FloatingToolbar />
    </EditorFrame>
  );
}
