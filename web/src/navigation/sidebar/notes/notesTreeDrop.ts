// What a drag inside the notes tree does, with A the dragged folder and B what it is over:
// a refusal, nothing, or the new layout with the folder's new parent and place there.

import { normalizeFolderEntries, placeAt, placeBeside, placeIn, type Layout } from "../../layoutOrder";
import { allNodes, findNode, MAX_NOTE_FOLDER_LEVEL, noteFolderTree, orderedItems, parentOf, type NoteFolderNode, type NotesTreeAnswer } from "./notesTree";
import { isRecord } from "../../../kit/isRecord";
import { inUpperHalf, pointerBand, type PointerOverRow } from "../../../kit/sortable/dragAxis";

/** The area below the tree, shown while a folder below the top level is dragged. */
export const NOTES_TOP_DROP_ZONE = "notes-top-drop-zone";

export const FOLDER_NOT_FOUND = "Não foi possível mover a pasta agora — tente de novo.";
export const INTO_ITSELF = "Não é possível mover uma pasta para dentro dela mesma ou de uma subpasta.";

export type NotesDropPlan =
  | { kind: "none" }
  | { kind: "refused"; message: string }
  | { kind: "layout"; layout: Layout; folderId: number; move: { targetFolderId: number | null; position: number } | null };

const NOTHING: NotesDropPlan = { kind: "none" };

const recordOf = (value: unknown): Layout => (isRecord(value) ? value : {});
const folderIdOf = (item: string): number | null => (/^folder_(\d+)$/.test(item) ? Number(item.slice("folder_".length)) : null);
const depthBelow = (node: NoteFolderNode): number => (node.folders.length === 0 ? 0 : 1 + Math.max(...node.folders.map(depthBelow)));

/** The items of a container (a folder, or the top level for null), in layout order. */
function containerItems(answer: NotesTreeAnswer, layout: unknown, container: NoteFolderNode | null): string[] {
  if (!container) return orderedItems(layout, null, answer.folders ?? [], answer.root_notes ?? []);
  return orderedItems(layout, container.item, container.folder.children ?? [], container.folder.notes ?? []);
}

export function planNotesDrop(answer: NotesTreeAnswer, dragged: string, over: string | null, pointer: PointerOverRow | null): NotesDropPlan {
  if (over === null || over === dragged) return NOTHING;
  const tree = noteFolderTree(answer);
  const folderId = folderIdOf(dragged);
  const node = folderId === null ? undefined : findNode(tree, folderId);
  if (folderId === null || !node) return { kind: "refused", message: FOLDER_NOT_FOUND };

  const overFolder = folderIdOf(over);
  const target = overFolder === null ? undefined : findNode(tree, overFolder);
  if (over !== NOTES_TOP_DROP_ZONE && !target) return NOTHING;
  if (target && allNodes(node.folders).some((below) => below.folder.id === target.folder.id)) return { kind: "refused", message: INTO_ITSELF };

  const nest = target !== undefined && pointer !== null && pointerBand(pointer.y, pointer.top, pointer.height) === "middle";
  const into: NoteFolderNode | null = over === NOTES_TOP_DROP_ZONE ? null : nest ? (target ?? null) : parentOf(tree, target?.folder.id ?? -1);
  if (into && into.level + 1 + depthBelow(node) > MAX_NOTE_FOLDER_LEVEL) return NOTHING;

  const layout = recordOf(answer.my_notes_style);
  const container = into ? into.item : null;
  const order = containerItems(answer, layout, into);
  let next: Layout;
  if (over === NOTES_TOP_DROP_ZONE) next = placeAt(layout, dragged, null, order, order.length);
  else if (nest) next = placeAt(layout, dragged, container, order, 0);
  else next = placeBeside(layout, dragged, container, order, over, !(pointer && inUpperHalf(pointer.y, pointer.top, pointer.height)));

  const from = parentOf(tree, folderId)?.folder.id ?? null;
  const to = into ? into.folder.id : null;
  const move = from === to ? null : { targetFolderId: to, position: placeIn(next, container, dragged) };
  return { kind: "layout", layout: normalizeFolderEntries(next), folderId, move };
}
