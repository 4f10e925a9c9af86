// The notes section's tree of note folders: the notes answer in the order of its layout
// object (`my_notes_style`), counts that include the sub-folders, and the tree changed in
// place when a folder or a note moves.

import { placeIn } from "../../layoutOrder";
import { putFolder, takeFolder } from "../folderMoves";

export interface NoteRecord {
  id: number;
  title?: string | null;
  folder_note_id?: number | null;
}

export interface NoteFolder {
  id: number;
  uuid?: string;
  name: string;
  color?: string | null;
  emoji?: string | null;
  parent_id?: number | null;
  children?: NoteFolder[];
  notes?: NoteRecord[];
}

export interface NotesTreeAnswer {
  folders?: NoteFolder[];
  root_notes?: NoteRecord[];
  notes?: NoteRecord[];
  total_notes?: number;
  my_notes_style?: unknown;
}

/** Below level 4 no folder is made. */
export const MAX_NOTE_FOLDER_LEVEL = 4;

export const folderItem = (id: number) => `folder_${id}`;
export const noteItem = (id: number) => `note_${id}`;

export interface NoteFolderNode {
  folder: NoteFolder;
  item: string;
  level: number;
  /** The sub-folders, in layout order. */
  folders: NoteFolderNode[];
  /** Notes in the folder and in every folder below it. */
  count: number;
}

/** A container's items, folders first in the data and then notes, by their places; missing places last, ties by the id text. */
export function orderedItems(layout: unknown, container: string | null, folders: readonly NoteFolder[], notes: readonly NoteRecord[]): string[] {
  const items = [...folders.map((folder) => folderItem(folder.id)), ...notes.map((note) => noteItem(note.id))];
  return items
    .map((item) => ({ item, at: placeIn(layout, container, item) }))
    .sort((a, b) => a.at - b.at || (a.item < b.item ? -1 : a.item > b.item ? 1 : 0))
    .map(({ item }) => item);
}

function nodeOf(layout: unknown, folder: NoteFolder, level: number): NoteFolderNode {
  const item = folderItem(folder.id);
  const children = folder.children ?? [];
  const byItem = new Map(children.map((child) => [folderItem(child.id), child]));
  const folders = orderedItems(layout, item, children, [])
    .map((id) => byItem.get(id))
    .filter((child): child is NoteFolder => child !== undefined)
    .map((child) => nodeOf(layout, child, level + 1));
  const count = (folder.notes ?? []).length + folders.reduce((sum, child) => sum + child.count, 0);
  return { folder, item, level, folders, count };
}

/** The top-level folders in layout order, each with its sub-folders. */
export function noteFolderTree(answer: NotesTreeAnswer | null | undefined): NoteFolderNode[] {
  const layout = answer?.my_notes_style;
  const folders = answer?.folders ?? [];
  const byItem = new Map(folders.map((folder) => [folderItem(folder.id), folder]));
  return orderedItems(layout, null, folders, [])
    .map((id) => byItem.get(id))
    .filter((folder): folder is NoteFolder => folder !== undefined)
    .map((folder) => nodeOf(layout, folder, 0));
}

export function allNodes(nodes: readonly NoteFolderNode[]): NoteFolderNode[] {
  return nodes.flatMap((node) => [node, ...allNodes(node.folders)]);
}

export const findNode = (nodes: readonly NoteFolderNode[], folderId: number) => allNodes(nodes).find((node) => node.folder.id === folderId);

/** The folder holding a folder, null at the top level. */
export const parentOf = (nodes: readonly NoteFolderNode[], folderId: number): NoteFolderNode | null =>
  allNodes(nodes).find((node) => node.folders.some((child) => child.folder.id === folderId)) ?? null;

/** Every note in the folder and below it. */
export function notesBelow(folder: NoteFolder): NoteRecord[] {
  return [...(folder.notes ?? []), ...(folder.children ?? []).flatMap(notesBelow)];
}

/** The folders' ids from the top down to the folder, itself included; empty when not found. */
export function pathTo(nodes: readonly NoteFolderNode[], folderId: number): number[] {
  for (const node of nodes) {
    if (node.folder.id === folderId) return [folderId];
    const below = pathTo(node.folders, folderId);
    if (below.length > 0) return [node.folder.id, ...below];
  }
  return [];
}

/** The answer with a folder moved under another one, or to the top level. */
export function moveFolderInAnswer<T extends NotesTreeAnswer>(answer: T, folderId: number, targetId: number | null): T {
  const { rest, taken } = takeFolder(answer.folders ?? [], folderId);
  if (!taken) return answer;
  const moved: NoteFolder = { ...(taken as NoteFolder), parent_id: targetId };
  return { ...answer, folders: targetId === null ? [...rest, moved] : putFolder(rest, moved, targetId) };
}

const withoutNote = (notes: readonly NoteRecord[] | undefined, noteId: number) => (notes ?? []).filter((note) => note.id !== noteId);

function findNote(answer: NotesTreeAnswer, noteId: number): NoteRecord | undefined {
  const inFolders = (folders: readonly NoteFolder[]): NoteRecord | undefined => {
    for (const folder of folders) {
      const found = folder.notes?.find((note) => note.id === noteId) ?? inFolders(folder.children ?? []);
      if (found) return found;
    }
    return undefined;
  };
  return answer.root_notes?.find((note) => note.id === noteId) ?? inFolders(answer.folders ?? []) ?? answer.notes?.find((note) => note.id === noteId);
}

/** The answer with a note in another folder (null: the top level); the flat list gets the new `folder_note_id`. */
export function moveNoteInAnswer<T extends NotesTreeAnswer>(answer: T, noteId: number, targetId: number | null): T {
  const note = findNote(answer, noteId);
  if (!note) return answer;
  const moved = { ...note, folder_note_id: targetId };
  const place = (folders: readonly NoteFolder[]): NoteFolder[] =>
    folders.map((folder) => ({
      ...folder,
      notes: folder.id === targetId ? [...withoutNote(folder.notes, noteId), moved] : withoutNote(folder.notes, noteId),
      children: place(folder.children ?? []),
    }));
  return {
    ...answer,
    folders: place(answer.folders ?? []),
    root_notes: targetId === null ? [...withoutNote(answer.root_notes, noteId), moved] : withoutNote(answer.root_notes, noteId),
    ...(answer.notes ? { notes: answer.notes.map((entry) => (entry.id === noteId ? moved : entry)) } : {}),
  };
}
