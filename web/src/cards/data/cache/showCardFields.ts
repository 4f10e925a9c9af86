// A card's own fields shown in every cached copy: the card families (boards, column pages,
// feeds and the open detail, told to the board views with "card-updated"), the calendar's
// cards per day, and the stored detail. An edit shows its new values through here, and its
// undo the values from before.

import type { QueryClient } from "@tanstack/react-query";
import { patchCardEverywhere } from "../../cardCache";
import { type Fields } from "./cardItems";
import { isRecord } from "../../../kit/isRecord";

export interface ShownCard {
  cardId: number;
  cardUuid?: string;
}

/** Merges the fields into every record of an answer that is the card (a few levels deep). */
export function patchEntries(value: unknown, cardId: number, fields: Fields, depth = 0): unknown {
  if (depth > 3) return value;
  if (Array.isArray(value)) return value.map((item) => patchEntries(item, cardId, fields, depth + 1));
  if (!isRecord(value)) return value;
  if (value.id === cardId) return { ...value, ...fields };
  return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, patchEntries(item, cardId, fields, depth + 1)]));
}

/** The named fields with their values in `previous`; a field it lacks is emptied. */
export function fieldsAsBefore(previous: Fields, names: readonly string[]): Fields {
  return Object.fromEntries(names.map((name) => [name, name in previous ? previous[name] : null]));
}

export function showCardFields(client: QueryClient, { cardId, cardUuid }: ShownCard, fields: Fields): void {
  // the open detail is one of the card families, and its patch is mirrored to the stored detail
  patchCardEverywhere(client, { cardId, cardUuid }, (card) => ({ ...card, ...fields }));
  client.setQueriesData({ queryKey: ["cards-per-day"] }, (data: unknown) => patchEntries(data, cardId, fields));
}
