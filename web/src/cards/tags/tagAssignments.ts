// A card's tag assignments (`label_cards_active`) and the environment's tags: which are
// shown, which tag counts as assigned, and what Enter in the editor's input does.

import type { CardTag } from "../cardRecords";

export interface EnvironmentTag {
  id: number;
  name: string;
  color?: string | null;
  [field: string]: unknown;
}

const nameKey = (name: unknown) => (typeof name === "string" ? name.trim().toLowerCase() : "");

const tagIdOf = (assignment: CardTag) => assignment.label_card?.id ?? assignment.label_card_id;

/** Each tag once (the first assignment wins), and only assignments whose tag has a name and a colour. */
export function shownAssignments(list: unknown): CardTag[] {
  const seen = new Set<number>();
  const shown: CardTag[] = [];
  for (const assignment of Array.isArray(list) ? (list as CardTag[]) : []) {
    const id = tagIdOf(assignment);
    if (id !== undefined && seen.has(id)) continue;
    if (id !== undefined) seen.add(id);
    if (assignment.label_card?.name && assignment.label_card.color) shown.push(assignment);
  }
  return shown;
}

/** The assignment of a tag: the same tag id or, without ids, the same name (trimmed, lower-case). */
export function assignmentOf(assignments: readonly CardTag[], tag: EnvironmentTag): CardTag | undefined {
  return assignments.find((assignment) => {
    const id = tagIdOf(assignment);
    if (id !== undefined && id > 0) return id === tag.id;
    return nameKey(assignment.label_card?.name) !== "" && nameKey(assignment.label_card?.name) === nameKey(tag.name);
  });
}

export type EnterAction = { kind: "add"; tag: EnvironmentTag } | { kind: "create"; name: string } | { kind: "none" };

/** Enter adds the tag of exactly that name (any case); creates one when no tag name contains the text; else nothing. */
export function enterAction(typed: string, tags: readonly EnvironmentTag[]): EnterAction {
  const wanted = nameKey(typed);
  if (wanted === "") return { kind: "none" };
  const exact = tags.find((tag) => nameKey(tag.name) === wanted);
  if (exact) return { kind: "add", tag: exact };
  return tags.some((tag) => nameKey(tag.name).includes(wanted)) ? { kind: "none" } : { kind: "create", name: typed.trim() };
}

/** The tags whose name contains the text (all of them for an empty one). */
export const matchingTags = (typed: string, tags: readonly EnvironmentTag[]) => tags.filter((tag) => nameKey(tag.name).includes(nameKey(typed)));

/** The assignment a tag becomes on the card. */
export const assignmentFor = (tag: EnvironmentTag, id: number): CardTag => ({ id, label_card_id: tag.id, label_card: { id: tag.id, name: tag.name, color: tag.color ?? null } });
