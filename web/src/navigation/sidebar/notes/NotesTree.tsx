// The notes section: the notes page's fixed lists with their counts and the tree of the
// user's note folders, steering the notes page through its address. Notes dragged from the
// notes page drop on a folder (or on "Notas" for the top level); folders are dragged inside
// the tree to reorder and nest them.

import {
  closestCenter,
  DndContext,
  DragOverlay,
  PointerSensor,
  pointerWithin,
  useDraggable,
  useDroppable,
  useSensor,
  useSensors,
  type CollisionDetection,
  type DragEndEvent,
  type DragMoveEvent,
  type DragStartEvent,
} from "@dnd-kit/core";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { ChevronRight, Folder as FolderIcon, MoreHorizontal, Plus } from "lucide-react";
import { useCallback, useMemo, useRef, useState, type DragEvent, type ReactNode } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useLocation, useNavigate } from "react-router";
import { useOptionalEnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { useAuth } from "../../../core/session/AuthProvider";
import { cn } from "../../../kit/cn";
import { ContextMenu, ContextMenuContent, ContextMenuItem, ContextMenuTrigger } from "../../../kit/ui/context-menu";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../../kit/ui/dropdown-menu";
import { SidebarGroup, SidebarGroupLabel, SidebarMenu, useSidebar } from "../../../kit/ui/sidebar";
import { verticalAxis, type PointerOverRow } from "../../../kit/sortable/dragAxis";
import { NOTE_DRAG_TYPE, NOTES_ADDRESS_PARAMS, type NotesStatus } from "../../../notes/notesAddress";
import { notesCreateBus } from "../../../notes/notesCreateBus";
import type { NotesScope } from "../../../notes/notesKeys";
import { notesQuery } from "../../../notes/notesQueries";
import { useFrameEnterpriseUuid } from "../../frame/useFrameNavigation";
import { useScrollMemory } from "../../useScrollMemory";
import { NoteFolderDialogs, type NoteFolderDialog } from "./NoteFolderDialogs";
import { findNode, MAX_NOTE_FOLDER_LEVEL, noteFolderTree, pathTo, type NoteFolder, type NoteFolderNode, type NotesTreeAnswer } from "./notesTree";
import { NOTES_TOP_DROP_ZONE, planNotesDrop } from "./notesTreeDrop";
import { droppedNoteId, useNotesTreeActions } from "./useNotesTreeActions";

const DRAG_DISTANCE_PX = 8;
const indent = (level: number) => (level === 0 ? 8 : 16 + 18 * level);
const underPointerOrNearest: CollisionDetection = (args) => {
  const others = { ...args, droppableContainers: args.droppableContainers.filter((container) => container.id !== args.active.id) };
  const hits = pointerWithin(others);
  return hits.length > 0 ? hits : closestCenter(others);
};

type Changes = Record<string, string | null>;

function useNotesNavigation() {
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  const enterpriseUuid = useFrameEnterpriseUuid();
  const onNotes = pathname.includes("/notes");
  const query = useMemo(() => new URLSearchParams(onNotes ? search : ""), [onNotes, search]);
  const go = useCallback(
    (changes: Changes) => {
      const next = new URLSearchParams(query);
      for (const [name, value] of Object.entries(changes)) {
        if (value) next.set(name, value);
        else next.delete(name);
      }
      const text = next.toString();
      void navigate(`/c/${enterpriseUuid}/notes${text ? `?${text}` : ""}`);
    },
    [query, navigate, enterpriseUuid],
  );
  return { onNotes, query, go, enterpriseUuid };
}

function useNotesCount(filter: string, scope: NotesScope, userId: number | undefined, enterpriseId: number | undefined, enabled = true) {
  return useQuery({
    ...notesQuery({ userId: userId ?? 0, enterpriseId: enterpriseId ?? 0, filter, scope }),
    enabled: enabled && userId !== undefined && enterpriseId !== undefined,
    select: (answer) => (answer as NotesTreeAnswer | undefined)?.total_notes,
  }).data;
}

/** Accepts notes dragged from the notes page; `onNote` gets a note the cached lists know. */
function useNoteDropTarget(onNote: (noteId: number) => void) {
  const queryClient = useQueryClient();
  const [over, setOver] = useState(false);
  const carriesNote = (event: DragEvent) => event.dataTransfer.types.includes(NOTE_DRAG_TYPE) || event.dataTransfer.types.includes("text/plain");
  return {
    over,
    handlers: {
      onDragOver: (event: DragEvent) => {
        if (!carriesNote(event)) return;
        event.preventDefault();
        setOver(true);
      },
      onDragLeave: () => setOver(false),
      onDrop: (event: DragEvent) => {
        setOver(false);
        const noteId = droppedNoteId(queryClient, event.dataTransfer.getData(NOTE_DRAG_TYPE), event.dataTransfer.getData("text/plain"));
        if (noteId === null) return;
        event.preventDefault();
        onNote(noteId);
      },
    },
  };
}

interface MenuEntry {
  label: string;
  onSelect: () => void;
}

/** The same entries as a "…" menu and as the row's right-click menu. */
function RowMenus({ label, entries, children }: { label: string; entries: readonly MenuEntry[]; children: ReactNode }) {
  return (
    <ContextMenu>
      <ContextMenuTrigger asChild>
        <div className="group/row relative">
          {children}
          <DropdownMenu>
            <DropdownMenuTrigger asChild>
              <button type="button" aria-label={label} className="absolute top-1 right-1 rounded p-1 opacity-0 group-hover/row:opacity-100 hover:bg-sidebar-accent focus:opacity-100">
                <MoreHorizontal aria-hidden className="size-4" />
              </button>
            </DropdownMenuTrigger>
            <DropdownMenuContent align="end">
              {entries.map((entry) => (
                <DropdownMenuItem key={entry.label} onSelect={entry.onSelect}>
                  {entry.label}
                </DropdownMenuItem>
              ))}
            </DropdownMenuContent>
          </DropdownMenu>
        </div>
      </ContextMenuTrigger>
      <ContextMenuContent>
        {entries.map((entry) => (
          <ContextMenuItem key={entry.label} onSelect={entry.onSelect}>
            {entry.label}
          </ContextMenuItem>
        ))}
      </ContextMenuContent>
    </ContextMenu>
  );
}

const Count = ({ count }: { count: number | undefined }) => {
  const { state } = useSidebar();
  return count !== undefined && count > 0 && state === "expanded" ? <span className="ml-auto text-xs text-muted-foreground">{count}</span> : null;
};

interface FixedEntryProps {
  label: string;
  status: NotesStatus;
  count?: number;
  onNote?: (noteId: number) => void;
}

function FixedEntry({ label, status, count, onNote }: FixedEntryProps) {
  const { query, go, onNotes } = useNotesNavigation();
  const drop = useNoteDropTarget((noteId) => onNote?.(noteId));
  const active = onNotes && !query.get(NOTES_ADDRESS_PARAMS.folder) && (query.get(NOTES_ADDRESS_PARAMS.status) ?? "active") === status;
  const open = () => go({ [NOTES_ADDRESS_PARAMS.status]: status, [NOTES_ADDRESS_PARAMS.folder]: null });
  return (
    <li className="list-none" {...(onNote ? drop.handlers : {})}>
      <RowMenus label={`Opções de ${label}`} entries={[{ label: "Abrir", onSelect: open }]}>
        <button
          type="button"
          aria-current={active ? "page" : undefined}
          className={cn("flex w-full items-center gap-2 rounded-md px-2 py-1.5 pr-8 text-left text-sm hover:bg-sidebar-accent", active && "bg-sidebar-accent font-medium", drop.over && "ring-2 ring-primary")}
          onClick={open}
        >
          <span className="truncate">{label}</span>
          <Count count={count} />
        </button>
      </RowMenus>
    </li>
  );
}

interface TreeView {
  openFolders: Record<number, boolean>;
  selectedPath: readonly number[];
  dragging: string | null;
  setOpen: (folderId: number, open: boolean) => void;
  openFolder: (folder: NoteFolder) => void;
  showDialog: (dialog: NoteFolderDialog) => void;
  dropNote: (noteId: number, folderId: number | null) => void;
}

function FolderFace({ folder }: { folder: NoteFolder }) {
  if (folder.emoji) return <span aria-hidden>{folder.emoji}</span>;
  if (folder.color) return <span aria-hidden className="size-2.5 shrink-0 rounded-full" style={{ backgroundColor: folder.color }} />;
  return <FolderIcon aria-hidden className="size-4 shrink-0" />;
}

function FolderRow({ node, view }: { node: NoteFolderNode; view: TreeView }) {
  const { t } = useTranslation();
  const { folder } = node;
  const drag = useDraggable({ id: node.item });
  const target = useDroppable({ id: node.item });
  const noteDrop = useNoteDropTarget((noteId) => view.dropNote(noteId, folder.id));
  const open = view.openFolders[folder.id] ?? view.selectedPath.includes(folder.id);
  const selected = view.selectedPath.at(-1) === folder.id;
  const entries: MenuEntry[] = [
    { label: "Abrir", onSelect: () => view.openFolder(folder) },
    { label: "Editar", onSelect: () => view.showDialog({ kind: "rename", folder }) },
    ...(node.level < MAX_NOTE_FOLDER_LEVEL ? [{ label: "Nova subpasta", onSelect: () => view.showDialog({ kind: "create", parent: folder }) }] : []),
    { label: t("move_text", "Mover"), onSelect: () => view.showDialog({ kind: "move", folder }) },
    { label: t("delete_folder_text", "Excluir"), onSelect: () => view.showDialog({ kind: "delete", folder }) },
  ];
  return (
    <>
      <li
        ref={(element) => {
          drag.setNodeRef(element);
          target.setNodeRef(element);
        }}
        data-item={node.item}
        className={cn("list-none", drag.isDragging && "opacity-50")}
        {...drag.attributes}
        {...drag.listeners}
        {...noteDrop.handlers}
        tabIndex={undefined}
        role={undefined}
      >
        <RowMenus label={`Opções da pasta ${folder.name}`} entries={entries}>
          <div
            className={cn(
              "flex w-full items-center gap-1 rounded-md py-1.5 pr-8 text-sm hover:bg-sidebar-accent",
              selected && "bg-sidebar-accent font-medium",
              (noteDrop.over || (target.isOver && view.dragging !== node.item)) && "ring-2 ring-primary",
            )}
            style={{ paddingLeft: indent(node.level) }}
          >
            <button type="button" aria-label={open ? `Fechar ${folder.name}` : `Abrir ${folder.name}`} aria-expanded={open} className="rounded p-0.5" onClick={() => view.setOpen(folder.id, !open)}>
              <ChevronRight aria-hidden className={cn("size-3 transition-transform", open && "rotate-90")} />
            </button>
            <button type="button" aria-current={selected ? "page" : undefined} className="flex min-w-0 flex-1 items-center gap-2 text-left" onClick={() => view.openFolder(folder)}>
              <FolderFace folder={folder} />
              <span className="truncate">{folder.name}</span>
              <Count count={node.count} />
            </button>
          </div>
        </RowMenus>
      </li>
      {open && node.folders.map((child) => <FolderRow key={child.item} node={child} view={view} />)}
    </>
  );
}

function TopDropZone() {
  const { setNodeRef, isOver } = useDroppable({ id: NOTES_TOP_DROP_ZONE });
  return (
    <li ref={setNodeRef} className={cn("list-none rounded-md border border-dashed px-2 py-1.5 text-xs text-muted-foreground", isOver ? "border-primary" : "border-sidebar-border")}>
      Solte aqui para mover para a raiz
    </li>
  );
}

export function NotesTree() {
  const { t } = useTranslation();
  const userId = useAuth().user?.id;
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const { state: sidebarState } = useSidebar();
  const { query, go, onNotes, enterpriseUuid } = useNotesNavigation();
  const navigate = useNavigate();
  const known = userId !== undefined && enterpriseId !== undefined;
  const treeQuery = useQuery({ ...notesQuery({ userId: userId ?? 0, enterpriseId: enterpriseId ?? 0, filter: "", scope: "mine" }), enabled: known });
  const answer = treeQuery.data as NotesTreeAnswer | undefined;
  const pinned = useNotesCount("pinned", "mine", userId, enterpriseId);
  const shared = useNotesCount("", "shared", userId, enterpriseId);
  const archived = useNotesCount("archived", "mine", userId, enterpriseId);
  const tree = useMemo(() => noteFolderTree(answer), [answer]);
  const selectedFolder = Number(query.get(NOTES_ADDRESS_PARAMS.folder));
  const selectedPath = useMemo(() => (onNotes && selectedFolder > 0 ? pathTo(tree, selectedFolder) : []), [onNotes, selectedFolder, tree]);
  const [openFolders, setOpenFolders] = useState<Record<number, boolean>>({});
  const [foldersOpen, setFoldersOpen] = useState(true);
  const [dialog, setDialog] = useState<NoteFolderDialog | null>(null);
  const [dragging, setDragging] = useState<string | null>(null);
  const pointerY = useRef<{ start: number; now: number } | null>(null);
  const scroller = useRef<HTMLDivElement>(null);
  useScrollMemory(enterpriseUuid ? `notestree:${enterpriseUuid}` : null, scroller);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: DRAG_DISTANCE_PX } }));

  const onFolderDeleted = useCallback(
    (folderId: number) => {
      if (onNotes && selectedFolder === folderId) go({ [NOTES_ADDRESS_PARAMS.folder]: null });
    },
    [onNotes, selectedFolder, go],
  );
  const actions = useNotesTreeActions(onFolderDeleted);

  const view: TreeView = {
    openFolders,
    selectedPath,
    dragging,
    setOpen: (folderId, open) => setOpenFolders((now) => ({ ...now, [folderId]: open })),
    openFolder: (folder) => {
      go({ [NOTES_ADDRESS_PARAMS.status]: "active", [NOTES_ADDRESS_PARAMS.folder]: String(folder.id) });
      if (sidebarState === "expanded") setOpenFolders((now) => ({ ...now, [folder.id]: true }));
    },
    showDialog: setDialog,
    dropNote: (noteId, folderId) => void actions.dropNote(noteId, folderId),
  };

  const newNote = () => {
    if (!onNotes) void navigate(`/c/${enterpriseUuid}/notes`);
    notesCreateBus.request({ folderId: null });
  };

  const onDragStart = ({ active, activatorEvent }: DragStartEvent) => {
    const start = activatorEvent instanceof MouseEvent ? activatorEvent.clientY : 0;
    pointerY.current = { start, now: start };
    setDragging(String(active.id));
  };
  const onDragMove = ({ delta }: DragMoveEvent) => {
    if (pointerY.current) pointerY.current.now = pointerY.current.start + delta.y;
  };
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    const pointer: PointerOverRow | null = over && pointerY.current ? { y: pointerY.current.now, top: over.rect.top, height: over.rect.height } : null;
    setDragging(null);
    pointerY.current = null;
    if (answer) void actions.dropInTree(planNotesDrop(answer, String(active.id), over ? String(over.id) : null, pointer));
  };
  const draggedBelowTop = dragging !== null && !tree.some((node) => node.item === dragging);
  const draggedName = dragging ? findNode(tree, Number(dragging.replace("folder_", "")))?.folder.name : undefined;

  return (
    <div ref={scroller} className="min-h-0 overflow-y-auto">
      <SidebarGroup>
        <div className="flex items-center justify-between">
          <SidebarGroupLabel>{t("my_notes", "Minhas notas")}</SidebarGroupLabel>
          <button type="button" aria-label={t("new_note_full", "Nova nota")} className="rounded p-1 hover:bg-sidebar-accent" onClick={newNote}>
            <Plus aria-hidden className="size-4" />
          </button>
        </div>
        <SidebarMenu aria-label={t("my_notes", "Minhas notas")} className="gap-0">
          <FixedEntry label={t("all_notes", "Notas")} status="active" count={answer?.total_notes} onNote={(noteId) => view.dropNote(noteId, null)} />
          <FixedEntry label={t("pinned_notes", "Notas fixadas")} status="pinned" count={pinned} />
          <FixedEntry label={t("shared_text", "Compartilhadas")} status="shared" count={shared} />
          <FixedEntry label={t("archived_text", "Arquivadas")} status="archived" count={archived} />
          <FixedEntry label={t("deleted_text", "Excluído")} status="excluded" />
        </SidebarMenu>
      </SidebarGroup>
      <SidebarGroup>
        <div className="flex items-center justify-between">
          <SidebarGroupLabel asChild>
            <button type="button" aria-expanded={foldersOpen} className="gap-1" onClick={() => setFoldersOpen((open) => !open)}>
              <ChevronRight aria-hidden className={cn("size-3 transition-transform", foldersOpen && "rotate-90")} />
              {t("my_folders", "Minhas pastas")}
            </button>
          </SidebarGroupLabel>
          <button type="button" aria-label={t("new_folder", "Nova pasta")} className="rounded p-1 hover:bg-sidebar-accent" onClick={() => setDialog({ kind: "create", parent: null })}>
            <Plus aria-hidden className="size-4" />
          </button>
        </div>
        {foldersOpen && (
          <DndContext sensors={sensors} modifiers={[verticalAxis]} collisionDetection={underPointerOrNearest} onDragStart={onDragStart} onDragMove={onDragMove} onDragEnd={onDragEnd} onDragCancel={() => setDragging(null)}>
            <SidebarMenu aria-label={t("my_folders", "Minhas pastas")} className="gap-0">
              {tree.map((node) => (
                <FolderRow key={node.item} node={node} view={view} />
              ))}
              {draggedBelowTop && <TopDropZone />}
            </SidebarMenu>
            <DragOverlay>{draggedName ? <div className="rounded-md bg-sidebar px-2 py-1.5 text-sm shadow-md">{draggedName}</div> : null}</DragOverlay>
          </DndContext>
        )}
      </SidebarGroup>
      <NoteFolderDialogs dialog={dialog} folders={answer?.folders ?? []} onClose={() => setDialog(null)} moveFolder={actions.moveFolder} deleteFolder={actions.deleteFolder} />
    </div>
  );
}
