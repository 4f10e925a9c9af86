// The delete confirmation of environments, folders, columns, cards and notes. Enter
// confirms; the confirm never runs twice at once. For a folder holding notes it asks
// whether the notes go too, and hands the caller the note ids accordingly.

import { useState, type ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { AlertDialog, AlertDialogContent, AlertDialogDescription, AlertDialogFooter, AlertDialogHeader, AlertDialogTitle } from "../../kit/ui/alert-dialog";
import { Button } from "../../kit/ui/button";
import { RadioGroup, RadioGroupItem } from "../../kit/ui/radio-group";

type NoteId = number | string;

interface DeleteConfirmDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: ReactNode;
  itemName?: string;
  description?: ReactNode;
  confirmLabel?: string;
  /** The notes of a folder: the choice of keeping them is shown when there are any. */
  folderNoteIds?: readonly NoteId[];
  /** Gets the note ids kept (only the folder goes) and the note ids deleted with it. */
  onConfirm: (keptNoteIds: NoteId[], deletedNoteIds: NoteId[]) => Promise<unknown> | unknown;
  children?: ReactNode;
}

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

export function DeleteConfirmDialog({ open, onOpenChange, title, itemName, description, confirmLabel, folderNoteIds = [], onConfirm, children }: DeleteConfirmDialogProps) {
  const { t } = useTranslation();
  const [running, setRunning] = useState(false);
  const [notesChoice, setNotesChoice] = useState<"delete_all" | "preserve_notes">("delete_all");

  const confirm = async () => {
    if (running) return;
    setRunning(true);
    try {
      const ids = [...folderNoteIds];
      await (notesChoice === "preserve_notes" ? onConfirm(ids, []) : onConfirm([], ids));
    } finally {
      setRunning(false);
    }
  };

  const name = itemName?.trim() ? itemName : t("without_a_name", "Sem nome");
  const fallbackDescription = `${t("delete_ask_text", "Deseja deletar este item?")} "${name}" ${capitalised(t("action_is_irreversible", "Esta ação é irreversível."))}`;

  return (
    <AlertDialog open={open} onOpenChange={(next) => !running && onOpenChange(next)}>
      <AlertDialogContent
        onKeyDown={(event) => {
          if (event.key === "Enter") {
            event.preventDefault();
            void confirm();
          }
        }}
      >
        <AlertDialogHeader>
          <AlertDialogTitle>{title}</AlertDialogTitle>
          <AlertDialogDescription>{description ?? fallbackDescription}</AlertDialogDescription>
        </AlertDialogHeader>
        {folderNoteIds.length > 0 && (
          <RadioGroup value={notesChoice} onValueChange={(value) => setNotesChoice(value as typeof notesChoice)}>
            <label className="flex items-center gap-2 text-sm">
              <RadioGroupItem value="delete_all" />
              {t("delete_all_option", "Excluir pasta e todas as suas notas")}
            </label>
            <label className="flex items-center gap-2 text-sm">
              <RadioGroupItem value="preserve_notes" />
              {t("preserve_notes_option", "Excluir apenas a pasta e preservar as notas")}
            </label>
          </RadioGroup>
        )}
        {children}
        <AlertDialogFooter>
          <Button type="button" variant="outline" disabled={running} onClick={() => onOpenChange(false)}>
            {t("cancel_action", "Cancelar")}
          </Button>
          <Button type="button" variant="destructive" disabled={running} onClick={() => void confirm()}>
            {running ? t("deleting_item", "Deletando") : (confirmLabel ?? t("exclude_item", "Excluir"))}
          </Button>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  );
}
