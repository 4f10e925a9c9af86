// A column header's controls for users with complete access: the name (a click opens an
// inline field, saved 200 ms after each change, never blank), the colour-or-emoji button
// and the "Opções" menu with hide and delete. The picker and the menu mount once the
// header is live (first pointed at or focused); until then their buttons are drawn alone.

import { MoreHorizontal } from "lucide-react";
import { createContext, useContext, useEffect, useRef, useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { ColorEmojiPicker } from "../../../kit/emoji/ColorEmojiPicker";
import { Button } from "../../../kit/ui/button";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../../kit/ui/dropdown-menu";
import { Input } from "../../../kit/ui/input";
import { DeleteConfirmDialog } from "../../folders/DeleteConfirmDialog";
import { ColumnIcon } from "../../columns/ColumnIcon";
import type { Pipeline } from "../../records/boardRecords";
import { getTrashDeleteConfirmCopy } from "../../trash/getTrashDeleteConfirmCopy";
import type { ColumnOperations } from "./useColumnOperations";
import { useHasBeenTrue } from "../../../kit/hooks/useHasBeenTrue";
import { useLiveControls } from "../../../kit/hooks/liveOnIntent";

const RENAME_DELAY_MS = 200;

export interface ColumnControls {
  operations: ColumnOperations;
  canManage: boolean;
}

export const ColumnControlsContext = createContext<ColumnControls | null>(null);

export const useColumnControls = () => useContext(ColumnControlsContext);

/** The column's icon, a colour-or-emoji picker for managers. */
export function ColumnLookButton({ column }: { column: Pipeline }) {
  const { t } = useTranslation();
  const controls = useColumnControls();
  const live = useLiveControls();
  const icon = <ColumnIcon column={column} />;
  if (!controls) return icon;
  const { operations, canManage } = controls;
  const button = (
    <button type="button" disabled={!canManage} aria-label={t("icon_text", "Ícone")} className="flex size-6 shrink-0 items-center justify-center rounded-md hover:bg-muted">
      {icon}
    </button>
  );
  if (!live) return button;
  return (
    <ColorEmojiPicker
      color={column.color ?? undefined}
      emoji={column.photo ?? undefined}
      disabled={!canManage}
      onColorChange={(color) => void operations.setLook(column, { color, photo: null })}
      onEmojiChange={(emoji) => void operations.setLook(column, { color: null, photo: emoji.native })}
    >
      {button}
    </ColorEmojiPicker>
  );
}

/**
 * The column's name; managers click it to rename. A blank name is never saved, so closing
 * a blank field shows the last saved name again. `onEditing` tells when the field is open.
 */
export function ColumnName({ column, shown, onEditing }: { column: Pipeline; shown: string; onEditing: (editing: boolean) => void }) {
  const controls = useColumnControls();
  const [draft, setDraft] = useState<string | null>(null);
  const timer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(timer.current), []);
  const heading = (
    <h2 className="min-w-0 flex-1 truncate text-sm font-semibold" title={column.name}>
      {shown}
    </h2>
  );
  if (!controls?.canManage) return heading;
  const open = (value: string | null) => {
    setDraft(value);
    onEditing(value !== null);
  };
  if (draft === null) {
    return (
      <button type="button" className="min-w-0 flex-1 text-left" onClick={() => open(column.name)} aria-label={`Renomear ${column.name}`}>
        {heading}
      </button>
    );
  }
  const change = (name: string) => {
    setDraft(name);
    window.clearTimeout(timer.current);
    if (name.trim() === "") return;
    timer.current = window.setTimeout(() => void controls.operations.saveName(column, name), RENAME_DELAY_MS);
  };
  return (
    <Input
      autoFocus
      aria-label="Nome da coluna"
      value={draft}
      className="h-7 min-w-0 flex-1 px-2 text-sm"
      onChange={(event) => change(event.target.value)}
      onPointerDown={(event) => event.stopPropagation()}
      onKeyDown={(event) => {
        if (event.key === "Enter" || event.key === "Escape") event.currentTarget.blur();
      }}
      onBlur={() => {
        if (draft.trim() === "") window.clearTimeout(timer.current);
        open(null);
      }}
    />
  );
}

/** "Opções": hide the column, or delete it into the trash after confirming (the confirmation mounts when first asked for). */
export function ColumnOptions({ column }: { column: Pipeline }) {
  const { t } = useTranslation();
  const controls = useColumnControls();
  const [confirming, setConfirming] = useState(false);
  const confirmedOnce = useHasBeenTrue(confirming);
  const live = useLiveControls();
  if (!controls?.canManage) return null;
  const button = (
    <Button variant="ghost" size="icon" className="size-7" aria-label={t("options", "Opções")} onPointerDown={(event) => event.stopPropagation()}>
      <MoreHorizontal className="size-4" aria-hidden />
    </Button>
  );
  if (!live) return button;
  return (
    <>
      <DropdownMenu>
        <DropdownMenuTrigger asChild>{button}</DropdownMenuTrigger>
        <DropdownMenuContent align="end">
          <DropdownMenuItem onSelect={() => void controls.operations.hide(column)}>{t("hide_text", "Ocultar")}</DropdownMenuItem>
          <DropdownMenuItem variant="destructive" onSelect={() => setConfirming(true)}>
            {t("delete_text", "Excluir")}
          </DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>
      {confirmedOnce && <ColumnDeleteConfirmation column={column} open={confirming} onOpenChange={setConfirming} onConfirm={() => void controls.operations.remove(column)} />}
    </>
  );
}

function ColumnDeleteConfirmation({ column, open, onOpenChange, onConfirm }: { column: Pipeline; open: boolean; onOpenChange: (open: boolean) => void; onConfirm: () => void }) {
  const { t } = useTranslation();
  const copy = getTrashDeleteConfirmCopy((key, values) => t(key, values), "column", 1, column.name, false);
  return (
    <DeleteConfirmDialog
      open={open}
      onOpenChange={onOpenChange}
      title={copy.title}
      itemName={column.name}
      description={copy.description}
      onConfirm={() => {
        onOpenChange(false);
        onConfirm();
      }}
    />
  );
}
