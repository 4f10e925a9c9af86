// What the sends of the card ops share: the `Send` shape (an op's payload and its card's
// server id, resolved on demand), the statuses a send may ignore, the reading of a 409's
// body, and the join of the features' tables into the one table of the queue's handler.

import { isAxiosError } from "axios";
import { type ActionPayload, statusOf } from "../../offline/actionEntities";
import { isRecord } from "../../kit/isRecord";

type Fields = Record<string, unknown>;

/** Sends one queued op; `cardId` resolves the card's server id from the payload's card id. */
export type Send = (payload: ActionPayload, cardId: () => Promise<number>) => Promise<unknown>;

export const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

export async function ignoring(statuses: readonly number[], request: () => Promise<unknown>): Promise<unknown> {
  try {
    return await request();
  } catch (error) {
    if (statuses.includes(statusOf(error) ?? 0)) return undefined;
    throw error;
  }
}

export function conflictData(error: unknown): Fields | null {
  if (!isAxiosError(error) || statusOf(error) !== 409) return null;
  const data: unknown = error.response?.data;
  return isRecord(data) ? data : null;
}

/** Subtasks falling due after a new date are a question for the user (`cascadeConflict`), not a failed action. */
export async function asCascadeQuestion(request: () => Promise<unknown>): Promise<unknown> {
  try {
    return await request();
  } catch (error) {
    const subtasks = conflictData(error)?.data;
    if (isRecord(subtasks) && Array.isArray(subtasks.subtasks) && subtasks.subtasks.length > 0) return { cascadeConflict: subtasks.subtasks };
    throw error;
  }
}

/** The features' tables as one; an op in two of them throws, so the handler never loads with one shadowing the other. */
export function joinSends(parts: readonly Record<string, Send>[]): Record<string, Send> {
  const table: Record<string, Send> = {};
  for (const part of parts) {
    for (const [op, send] of Object.entries(part)) {
      if (Object.hasOwn(table, op)) throw new Error(`Operação de card em duas tabelas: ${op}`);
      table[op] = send;
    }
  }
  return table;
}
