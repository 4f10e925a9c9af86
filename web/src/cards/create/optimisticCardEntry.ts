// The board entry a card being created shows as until the server answers, and the ids
// read from the server's answer that replace the temporary ones.

import type { Card } from "../cardRecords";
import { boardClientKey } from "../cardIdentifiers";
import { isRecord } from "../../kit/isRecord";

export interface EntryPlace {
  uuid: string;
  title: string;
  description: string | null;
  userId: number | null;
  columnId: number | string;
  environmentId: number | string;
  parentCardId: number | null;
  annotation: string | null;
  clientKey?: string;
  column: { color: string | null; name: string | null };
  environmentName: string | null;
}

/** A board item (a column link with its nested card) standing for the card being created. */
export type OptimisticEntry = {
  card_id: number;
  card_pivot_id: number;
  client_key: string;
  pipeline_id: number | string;
  sort_card: number;
  default_environment: number | string;
  environment_id: number | string;
  card: Card;
};

export function optimisticEntry(temporaryId: number, place: EntryPlace, now = new Date()): OptimisticEntry {
  const stamp = now.toISOString();
  const card = {
    id: temporaryId,
    uuid: place.uuid,
    title: place.title,
    description: place.description,
    created_at: stamp,
    updated_at: stamp,
    user_id: place.userId,
    pipeline_id: place.columnId,
    finished_at: null,
    priority: null,
    date: null,
    start_date: null,
    end_date: null,
    parent_card_id: place.parentCardId,
    annotation: place.annotation,
    comments: [],
    notes: [],
    subtasks: [],
    checklist_subtasks: [],
    label_cards_active: [],
    inputs: [],
    responsable: [],
    card_pivots: [
      {
        id: temporaryId,
        environment: { id: place.environmentId, name: place.environmentName },
        column: { id: place.columnId, color: place.column.color, name: place.column.name },
      },
    ],
  } as unknown as Card;
  return {
    card_id: temporaryId,
    card_pivot_id: temporaryId,
    client_key: place.clientKey ?? boardClientKey(temporaryId),
    pipeline_id: place.columnId,
    sort_card: 0,
    default_environment: place.environmentId,
    environment_id: place.environmentId,
    card,
  };
}

type Fields = Record<string, unknown>;
const present = (...values: unknown[]) => values.find((value) => value !== undefined && value !== null && value !== "");

export interface CreatedCardIds {
  cardId: number | string;
  cardPivotId: number | string;
  uuid: string | null;
  card: Fields | null;
}

/** The server's ids of a created card; each falls back to the temporary id (the link's to the card's). */
export function createdCardIds(answer: unknown, temporaryId: number | string): CreatedCardIds {
  const top = isRecord(answer) ? answer : {};
  const card = isRecord(top.card) ? top.card : isRecord(answer) ? top : null;
  const inner = card && isRecord(card.card) ? card.card : {};
  const own = card ?? {};
  const firstPlace = Array.isArray(own.card_pivots) && isRecord(own.card_pivots[0]) ? own.card_pivots[0] : {};
  const cardId = (present(own.card_id, inner.id, top.card_id, own.id) ?? temporaryId) as number | string;
  const cardPivotId = (present(top.card_pivot_id, top.card_id, own.card_pivot_id, own.pivot_id, firstPlace.id) ?? cardId) as number | string;
  const uuid = present(own.uuid, inner.uuid);
  return { cardId, cardPivotId, uuid: typeof uuid === "string" ? uuid : null, card };
}
