// The note folder dialogs, one at a time: create (at the top level or under a parent),
// rename, move (the tree without the folder and what is below it) and delete.

import { useState } from "react";
import { DeleteConfirmDialog, FolderTreePicker } from "../../../environments/environmentFolders";
import type { Folder } from "../../../environments/environmentRecords";
import { ColorEmojiPicker } from "../../../kit/emoji/ColorEmojiPicker";
import { toast } from "../../../kit/toast";
import { Button } from "../../../kit/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "../../../kit/ui/dialog";
import { Input } from "../../../kit/ui/input";
import { createNoteFolder, renameNoteFolder } from "../../../notes/notesApi";
import { useNotesMutation } from "../../../notes/notesQueries";
import { notesBelow, type NoteFolder } from "./notesTree";

export type NoteFolderDialog =
  | { kind: "create"; parent: NoteFolder | null }
  | { kind: "rename"; folder: NoteFolder }
  | { kind: "move"; folder: NoteFolder }
  | { kind: "delete"; folder: NoteFolder };

interface NoteFolderDialogsProps {
  dialog: NoteFolderDialog | null;
  folders: readonly NoteFolder[];
  onClose: () => void;
  moveFolder: (folderId: number, targetId: number | null) => Promise<void>;
  deleteFolder: (folder: NoteFolder, kept: readonly number[], deleted: readonly number[]) => Promise<void>;
}

interface FolderFace {
  name: string;
  color: string;
  emoji: string;
}

function FolderFormDialog({ title, initial, submitLabel, onSubmit, onClose }: { title: string; initial: FolderFace; submitLabel: string; onSubmit: (face: FolderFace) => Promise<unknown>; onClose: () => void }) {
  const [face, setFace] = useState(initial);
  const [saving, setSaving] = useState(false);
  const submit = async () => {
    if (!face.name.trim() || saving) return;
    setSaving(true);
    try {
      await onSubmit({ ...face, name: face.name.trim() });
      onClose();
    } catch {
      // The caller has told the user.
    } finally {
      setSaving(false);
    }
  };
  return (
    <Dialog open onOpenChange={(open) => !open && !saving && onClose()}>
      <DialogContent className="max-w-md" aria-describedby={undefined}>
        <DialogHeader>
          <DialogTitle>{title}</DialogTitle>
        </DialogHeader>
        <form
          className="flex items-center gap-2"
          onSubmit={(event) => {
            event.preventDefault();
            void submit();
          }}
        >
          <ColorEmojiPicker
            color={face.color}
            emoji={face.emoji}
            onColorChange={(color) => setFace((now) => ({ ...now, color, emoji: "" }))}
            onEmojiChange={(picked) => setFace((now) => ({ ...now, color: "", emoji: picked.native }))}
          >
            <button type="button" aria-label="Ícone" className="flex size-9 shrink-0 items-center justify-center rounded-md border">
              {face.emoji || <span className="size-4 rounded-full" style={{ backgroundColor: face.color || "#6b7280" }} />}
            </button>
          </ColorEmojiPicker>
          <Input autoFocus aria-label="Nome da pasta" placeholder="Nome da pasta" value={face.name} onChange={(event) => setFace((now) => ({ ...now, name: event.target.value }))} />
        </form>
        <DialogFooter>
          <Button type="button" disabled={saving || !face.name.trim()} onClick={() => void submit()}>
            {submitLabel}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}

/** Tells the user how a folder request went; a failure is thrown on so the dialog stays open. */
const withToasts = <T,>(request: Promise<T>, success: string, failure: string) =>
  request.then(
    (answer) => {
      toast.success(success);
      return answer;
    },
    (error: unknown) => {
      toast.error(failure);
      throw error;
    },
  );

function MoveDialog({ folder, folders, onMove, onClose }: { folder: NoteFolder; folders: readonly NoteFolder[]; onMove: (targetId: number | null) => void; onClose: () => void }) {
  const [target, setTarget] = useState<number | null>(null);
  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent className="max-w-md" aria-describedby={undefined}>
        <DialogHeader>
          <DialogTitle>Mover pasta</DialogTitle>
        </DialogHeader>
        <button type="button" aria-pressed={target === null} className="rounded px-2 py-1 text-left text-sm aria-pressed:bg-accent" onClick={() => setTarget(null)}>
          Raiz (sem pasta pai)
        </button>
        <FolderTreePicker folders={folders as unknown as Folder[]} selected={target} onSelect={setTarget} without={folder.id} />
        <DialogFooter>
          <Button type="button" onClick={() => onMove(target)}>
            Mover
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}

export function NoteFolderDialogs({ dialog, folders, onClose, moveFolder, deleteFolder }: NoteFolderDialogsProps) {
  const create = useNotesMutation(createNoteFolder);
  const rename = useNotesMutation(({ id, face }: { id: number; face: FolderFace }) => renameNoteFolder(id, { name: face.name, emoji: face.emoji || null, color: face.color || null }));
  switch (dialog?.kind) {
    case undefined:
      return null;
    case "create": {
      const { parent } = dialog;
      return (
        <FolderFormDialog
          title={parent ? "Nova subpasta" : "Nova pasta"}
          initial={{ name: "", color: "", emoji: "" }}
          submitLabel="Criar"
          onClose={onClose}
          onSubmit={(face) =>
            withToasts(
              create.mutateAsync({ name: face.name, emoji: face.emoji || null, color: face.color || null, parent_id: parent?.id ?? null }),
              "Pasta criada",
              "Erro ao criar pasta",
            )
          }
        />
      );
    }
    case "rename": {
      const { folder } = dialog;
      return (
        <FolderFormDialog
          title="Renomear pasta"
          initial={{ name: folder.name, color: folder.color ?? "", emoji: folder.emoji ?? "" }}
          submitLabel="Salvar"
          onClose={onClose}
          onSubmit={(face) => withToasts(rename.mutateAsync({ id: folder.id, face }), "Pasta atualizada", "Erro ao atualizar pasta")}
        />
      );
    }
    case "move":
      return (
        <MoveDialog
          folder={dialog.folder}
          folders={folders}
          onClose={onClose}
          onMove={(target) => {
            onClose();
            void moveFolder(dialog.folder.id, target);
          }}
        />
      );
    case "delete": {
      const { folder } = dialog;
      const notes = notesBelow(folder);
      return (
        <DeleteConfirmDialog
          open
          onOpenChange={(open) => !open && onClose()}
          title="Excluir pasta"
          itemName={folder.name}
          folderNoteIds={notes.map((note) => note.id)}
          onConfirm={(kept, deleted) => {
            onClose();
            return deleteFolder(folder, kept.map(Number), deleted.map(Number));
          }}
        >
          {notes.length > 0 && (
            <ul aria-label="Notas da pasta" className="max-h-32 list-disc overflow-auto pl-5 text-sm">
              {notes.map((note) => (
                <li key={note.id}>{note.title || "Sem título"}</li>
              ))}
            </ul>
          )}
        </DeleteConfirmDialog>
      );
    }
  }
}
