// A face's menus for users with edit: the round menu button and the context menu, and the
// move dialog and delete confirmation they open (each mounted once first asked for). The
// round button's menu mounts once the face is live; `intent` goes on the face's outer element.

import { MoreHorizontal } from "lucide-react";
import { useState, type ReactNode } from "react";
import { useLiveControls, type IntentHandlers } from "../../../../kit/hooks/liveOnIntent";
import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { MoveCard } from "../../../../cards/cardOperations";
import { ContextMenu, ContextMenuContent, ContextMenuItem, ContextMenuTrigger } from "../../../../kit/ui/context-menu";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../../../kit/ui/dropdown-menu";
import { DeleteConfirmDialog } from "../../../folders/DeleteConfirmDialog";
import { getTrashDeleteConfirmCopy } from "../../../trash/getTrashDeleteConfirmCopy";
import type { BoardEntry } from "../../../board/boardEntries";
import { useFaceShared } from "./faceContext";
import { useHasBeenTrue } from "../../../../kit/hooks/useHasBeenTrue";

interface FaceMenusProps {
  entry: BoardEntry;
  title: string;
  intent: IntentHandlers;
  children: ReactNode;
}

const stop = (event: { stopPropagation: () => void }) => event.stopPropagation();

export function FaceMenus({ entry, title, intent, children }: FaceMenusProps) {
  const { t } = useTranslation();
  const { canEdit, openCard, deleteCard } = useFaceShared();
  const [confirming, setConfirming] = useState(false);
  const confirmedOnce = useHasBeenTrue(confirming);
  const [moving, setMoving] = useState(false);
  const [menuOpen, setMenuOpen] = useState(false);
  const live = useLiveControls();
  if (!canEdit) return children;
  const moreButton = (
    <button type="button" aria-label={t("more_options", "Mais opções")} className="flex size-6 items-center justify-center rounded-full border bg-background">
      {/* Out of sight until the face is pointed at, which makes it live. */}
      {live && <MoreHorizontal className="size-3.5" />}
    </button>
  );
  return (
    <>
      <ContextMenu>
        <ContextMenuTrigger asChild>
          <div className="group/face relative" data-menu-open={menuOpen || undefined} {...intent}>
            {children}
            <div className="absolute top-2 right-2 opacity-0 group-hover/face:opacity-100 group-data-[menu-open]/face:opacity-100" onClick={stop} onPointerDown={stop}>
              {live ? (
                <DropdownMenu open={menuOpen} onOpenChange={setMenuOpen}>
                  <DropdownMenuTrigger asChild>{moreButton}</DropdownMenuTrigger>
                  <DropdownMenuContent align="end" onClick={stop}>
                    <DropdownMenuItem onSelect={() => setMoving(true)}>{t("move_text", "Mover")}</DropdownMenuItem>
                    <DropdownMenuItem onSelect={() => setConfirming(true)}>{t("exclude_item", "Excluir")}</DropdownMenuItem>
                  </DropdownMenuContent>
                </DropdownMenu>
              ) : (
                moreButton
              )}
            </div>
          </div>
        </ContextMenuTrigger>
        <ContextMenuContent onClick={stop}>
          <ContextMenuItem onSelect={() => openCard(entry.card)}>{t("task_details", "Detalhes da tarefas")}</ContextMenuItem>
          <ContextMenuItem onSelect={() => setMoving(true)}>{t("move_task", "Mover tarefa")}</ContextMenuItem>
          <ContextMenuItem onSelect={() => setConfirming(true)}>{t("exclude_item", "Excluir")}</ContextMenuItem>
        </ContextMenuContent>
      </ContextMenu>
      {moving && <MoveCard isOpen={moving} setIsOpen={setMoving} task={entry.card} />}
      {confirmedOnce && <DeleteConfirmation open={confirming} onOpenChange={setConfirming} title={title} onConfirm={() => deleteCard(entry)} />}
    </>
  );
}

function DeleteConfirmation({ open, onOpenChange, title, onConfirm }: { open: boolean; onOpenChange: (open: boolean) => void; title: string; onConfirm: () => void }) {
  const { t } = useTranslation();
  const copy = getTrashDeleteConfirmCopy((key, values) => t(key, values), "item", 1, title, false);
  return (
    <DeleteConfirmDialog
      open={open}
      onOpenChange={onOpenChange}
      title={copy.title}
      itemName={title}
      description={copy.description}
      onConfirm={() => {
        onOpenChange(false);
        onConfirm();
      }}
    />
  );
}
