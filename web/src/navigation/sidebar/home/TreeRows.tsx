// The rows of the environment tree: folders, environments, a folder's "add environment" row,
// the environments a template is still creating and the drop place below the tree. Each row
// re-renders only when its own props change; its menu is mounted when first opened.

import { useDraggable, useDroppable } from "@dnd-kit/core";
import { ChevronRight, Folder as FolderIcon, MoreHorizontal, Plus } from "lucide-react";
import { memo, useCallback, useState, type ComponentProps, type ReactNode } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { EnvironmentIcon } from "../../../environments/environmentFolders";
import type { Environment, Folder } from "../../../environments/environmentRecords";
import { cn } from "../../../kit/cn";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../../kit/ui/dropdown-menu";
import { Spinner } from "../../../kit/ui/spinner";
import { environmentItem, MAX_FOLDER_LEVEL } from "./environmentTree";
import { TOP_DROP_ZONE } from "./treeDrop";
import { useTree, type EnvironmentPlace } from "./treeContext";
import type { PendingTemplate } from "./useTemplateProgress";

const indent = (level: number) => 16 + 18 * level;
const ENVIRONMENT_EXTRA = 22;

const canManage = (environment: Environment) => environment.can_manage === true || environment.can_manage === 1;

/** The rows' heights, fixed so that the windowed list knows where each row is without measuring it. */
export const ROW_PX = 32;
export const ADD_ROW_PX = 24;
const ROW_HEIGHT = { height: ROW_PX };

/** A row that can be dragged and dropped onto. */
function DragRow({ item, children, className }: { item: string; children: ReactNode; className?: string }) {
  const drag = useDraggable({ id: item });
  const drop = useDroppable({ id: item });
  const { setNodeRef: dragRef } = drag;
  const { setNodeRef: dropRef } = drop;
  const ref = useCallback(
    (node: HTMLElement | null) => {
      dragRef(node);
      dropRef(node);
    },
    [dragRef, dropRef],
  );
  return (
    <li
      ref={ref}
      data-item={item}
      style={ROW_HEIGHT}
      className={cn("group/row relative list-none", drag.isDragging && "opacity-50", className)}
      {...drag.attributes}
      {...drag.listeners}
      tabIndex={undefined}
      role={undefined}
    >
      {children}
    </li>
  );
}

function MenuButton(props: ComponentProps<"button">) {
  return (
    <button type="button" className="absolute right-1 top-1 rounded p-1 opacity-0 hover:bg-sidebar-accent focus:opacity-100 group-hover/row:opacity-100" {...props}>
      <MoreHorizontal aria-hidden className="size-4" />
    </button>
  );
}

const MENU_KEYS = new Set(["Enter", " ", "ArrowDown"]);

/** A row's "more" button; the menu behind it is mounted the first time it opens, as its trigger would open it. */
function RowMenu({ label, children }: { label: string; children: ReactNode }) {
  const [open, setOpen] = useState(false);
  const [mounted, setMounted] = useState(false);
  const openNow = () => {
    setMounted(true);
    setOpen(true);
  };
  if (!mounted) {
    return (
      <MenuButton
        aria-label={label}
        aria-haspopup="menu"
        aria-expanded={false}
        onPointerDown={(event) => {
          if (event.button !== 0 || event.ctrlKey) return;
          event.preventDefault();
          openNow();
        }}
        onKeyDown={(event) => {
          if (!MENU_KEYS.has(event.key)) return;
          event.preventDefault();
          openNow();
        }}
      />
    );
  }
  return (
    <DropdownMenu open={open} onOpenChange={setOpen}>
      <DropdownMenuTrigger asChild>
        <MenuButton aria-label={label} />
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">{children}</DropdownMenuContent>
    </DropdownMenu>
  );
}

/** Mounted with the menu, so that a row pays nothing for its items until then. */
function EnvironmentMenuItems({ environment }: { environment: Environment }) {
  const { t } = useTranslation();
  const { copyLink, showDialog } = useTree();
  return (
    <>
      {canManage(environment) && <DropdownMenuItem onSelect={() => showDialog({ kind: "edit-environment", environment })}>{t("edit_item", "Editar")}</DropdownMenuItem>}
      <DropdownMenuItem onSelect={() => void copyLink(environment)}>{t("copy_link", "Copiar link")}</DropdownMenuItem>
      {canManage(environment) && <DropdownMenuItem onSelect={() => showDialog({ kind: "delete-environment", environment })}>{t("exclude_item", "Excluir")}</DropdownMenuItem>}
    </>
  );
}

interface EnvironmentButtonProps {
  environment: Environment;
  place: EnvironmentPlace;
  active: boolean;
  padding?: number;
}

export const EnvironmentButton = memo(function EnvironmentButton({ environment, place, active, padding }: EnvironmentButtonProps) {
  const { openEnvironment, prefetch, hoverStart, hoverEnd } = useTree();
  return (
    <>
      <button
        type="button"
        data-active={active}
        aria-current={active ? "page" : undefined}
        className="flex w-full items-center gap-2 rounded-md py-1.5 pr-8 text-left text-sm hover:bg-sidebar-accent data-[active=true]:bg-sidebar-accent data-[active=true]:font-medium"
        style={{ paddingLeft: padding ?? 8 }}
        onClick={() => openEnvironment(environment, place)}
        onFocus={() => prefetch(environment.id)}
        onMouseEnter={() => hoverStart(environment.id)}
        onMouseLeave={() => hoverEnd(environment.id)}
      >
        <EnvironmentIcon environment={environment} size="xs" />
        <span className="truncate">{environment.name}</span>
      </button>
      <RowMenu label={`Opções de ${environment.name}`}>
        <EnvironmentMenuItems environment={environment} />
      </RowMenu>
    </>
  );
});

interface EnvironmentRowProps {
  environment: Environment;
  top: Folder | null;
  /** The level of its folder; null at the top level. */
  level: number | null;
  active: boolean;
}

export const EnvironmentRow = memo(function EnvironmentRow({ environment, top, level, active }: EnvironmentRowProps) {
  return (
    <DragRow item={environmentItem(environment.id)}>
      <EnvironmentButton environment={environment} place={top} active={active} padding={level === null ? indent(0) : indent(level) + ENVIRONMENT_EXTRA} />
    </DragRow>
  );
});

function FolderMenuItems({ folder, level }: { folder: Folder; level: number }) {
  const { t } = useTranslation();
  const { showDialog } = useTree();
  return (
    <>
      <DropdownMenuItem onSelect={() => showDialog({ kind: "edit-folder", folder })}>{t("edit_item", "Editar")}</DropdownMenuItem>
      {level < MAX_FOLDER_LEVEL && <DropdownMenuItem onSelect={() => showDialog({ kind: "subfolder", folder })}>Nova subpasta</DropdownMenuItem>}
      <DropdownMenuItem onSelect={() => showDialog({ kind: "move-folder", folder })}>Mover para...</DropdownMenuItem>
      <DropdownMenuItem onSelect={() => showDialog({ kind: "delete-folder", folder })}>{t("exclude_item", "Excluir")}</DropdownMenuItem>
    </>
  );
}

function FolderFace({ folder }: { folder: Folder }) {
  return folder.emoji ? <span aria-hidden>{folder.emoji}</span> : <FolderIcon aria-hidden className="size-4 shrink-0" style={folder.color ? { color: folder.color } : undefined} />;
}

interface FolderRowProps {
  item: string;
  folder: Folder;
  level: number;
  open: boolean;
  /** Closed and not to be opened while a folder is dragged. */
  frozen: boolean;
  /** An environment dragged over it would go into it. */
  highlighted: boolean;
  collapsed: boolean;
  memberHidden: boolean;
}

export const FolderRow = memo(function FolderRow({ item, folder, level, open, frozen, highlighted, collapsed, memberHidden }: FolderRowProps) {
  const { toggle, openFolderPage } = useTree();
  if (collapsed) {
    return (
      <DragRow item={item}>
        <button type="button" title={folder.name} aria-label={folder.name} className="flex size-8 items-center justify-center rounded-md hover:bg-sidebar-accent" onClick={() => openFolderPage(folder.id)}>
          <FolderFace folder={folder} />
        </button>
      </DragRow>
    );
  }
  return (
    <DragRow item={item} className={cn(highlighted && "rounded-md ring-2 ring-primary")}>
      <button
        type="button"
        aria-expanded={open}
        disabled={frozen}
        className="flex w-full items-center gap-2 rounded-md py-1.5 pr-8 text-left text-sm hover:bg-sidebar-accent"
        style={{ paddingLeft: indent(level) }}
        onClick={() => toggle(folder.id, !open)}
      >
        <ChevronRight aria-hidden className={cn("size-3 shrink-0 transition-transform", open && "rotate-90")} />
        <FolderFace folder={folder} />
        <span className="truncate">{folder.name}</span>
      </button>
      {!memberHidden && (
        <RowMenu label={`Opções da pasta ${folder.name}`}>
          <FolderMenuItems folder={folder} level={level} />
        </RowMenu>
      )}
    </DragRow>
  );
});

export const AddEnvironmentRow = memo(function AddEnvironmentRow({ folderId, level }: { folderId: number; level: number }) {
  const { t } = useTranslation();
  const { showDialog } = useTree();
  return (
    <li className="list-none" style={{ height: ADD_ROW_PX }}>
      <button
        type="button"
        className="flex w-full items-center gap-2 rounded-md py-1 text-left text-xs text-muted-foreground hover:bg-sidebar-accent"
        style={{ paddingLeft: indent(level) + ENVIRONMENT_EXTRA }}
        onClick={() => showDialog({ kind: "create", folderId })}
      >
        <Plus aria-hidden className="size-3" />
        {t("add_environment", "Adicionar ambiente")}
      </button>
    </li>
  );
});

export const PendingRow = memo(function PendingRow({ pending }: { pending: PendingTemplate }) {
  const { t } = useTranslation();
  return (
    <li
      className="flex list-none items-center gap-2 rounded-md text-sm opacity-60"
      style={{ height: ROW_PX, paddingLeft: indent(0) }}
      title={`${pending.name} (${t("creating_environment", "Criando ambiente...")})`}
      data-pending-template
    >
      {pending.emoji ? <span aria-hidden>{pending.emoji}</span> : <span aria-hidden className="size-2.5 rounded-full" style={{ backgroundColor: pending.color || "#6b7280" }} />}
      <span className="truncate">{pending.name}</span>
      <Spinner className="size-3" />
    </li>
  );
});

/** The place below the tree where a dragged folder goes to the end of the top level. */
export function TopDropZone() {
  const { setNodeRef, isOver } = useDroppable({ id: TOP_DROP_ZONE });
  return (
    <li
      ref={setNodeRef}
      data-top-drop-zone
      style={ROW_HEIGHT}
      className={`list-none rounded-md border border-dashed ${isOver ? "border-primary" : "border-sidebar-border"}`}
    />
  );
}
