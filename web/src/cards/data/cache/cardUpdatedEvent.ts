// The "card-updated" window event of a card patch, for the board views that keep their
// own copy of the cards: the update's own fields, the board's card and the detail's card
// combined by field group.

import type { CardWindowEvents } from "../../cardWindowEvents";
import { idText, type CardTarget, type Fields } from "./cardItems";

type CardUpdatedDetail = CardWindowEvents["card-updated"];

const UPDATE_FIRST = ["title", "description", "annotation", "content", "priority", "date", "finished_at", "due_start", "started_at", "last_annex"];
const BOARD_FIRST = ["subtasks_count", "checklist_subtasks_count", "notes_count", "comments_count", "attachments_count"];
const LISTS_BOARD_FIRST = ["responsable", "label_cards_active"];

function firstDefined(field: string, sources: readonly (Fields | undefined)[]): unknown {
  for (const source of sources) if (source && source[field] !== undefined) return source[field];
  return undefined;
}

export interface EventSources {
  /** The update applied to an empty card. */
  own: Fields;
  board?: Fields;
  detail?: Fields;
}

export function cardUpdatedDetail(target: CardTarget, { own, board, detail }: EventSources): CardUpdatedDetail {
  const cardId = idText(target.cardId) !== null ? target.cardId : (board?.id ?? detail?.id);
  const event: Fields = { card_id: cardId };
  const take = (fields: readonly string[], sources: readonly (Fields | undefined)[]) => {
    for (const field of fields) {
      const value = firstDefined(field, sources);
      if (value !== undefined) event[field] = value;
    }
  };
  take(UPDATE_FIRST, [own, board, detail]);
  take(BOARD_FIRST, [board, detail, own]);
  take(LISTS_BOARD_FIRST, [board, detail, own]);
  if (Array.isArray(board?.inputs)) event.inputs = board.inputs;
  else if (Array.isArray(own.inputs)) event.partial_inputs = own.inputs;
  return event as CardUpdatedDetail;
}
