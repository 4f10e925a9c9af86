// The bulk card operations. The board's selection builds each body, sent unchanged but
// for the delete, which keeps only server ids: a temporary card's id is negative or a
// fraction.

import { apiClient } from "../../core/http/clients";
import { serverCardId } from "../cardIdentifiers";
import type { Fields } from "../cardRequestRules";

export interface BulkActionStart {
  bulk_action_id: number;
  card_count: number;
  [field: string]: unknown;
}

export const BULK_ACTIONS = {
  delete: ["post", "/card/bulk-delete"],
  moveEnvironment: ["put", "/card/bulk-move-environment"],
  moveSubtask: ["put", "/card/bulk-move-subtask"],
  setPriority: ["put", "/card/bulk-priority"],
  setDueDate: ["put", "/card/bulk-due-date"],
  mergeResponsables: ["post", "/card/bulk-responsables"],
  mergeLabels: ["post", "/card/bulk-labels"],
  setStatus: ["put", "/card/bulk-finish"],
} as const satisfies Record<string, readonly ["post" | "put", string]>;

export type BulkActionName = keyof typeof BULK_ACTIONS;

const NOTHING_TO_DELETE: BulkActionStart = { card_count: 0, bulk_action_id: -1 };

/** Sends one bulk operation; answers the start record (the answer's inner `data`). */
export async function runBulkAction(name: BulkActionName, body: Fields): Promise<BulkActionStart> {
  let sent = body;
  if (name === "delete" && Array.isArray(body.card_ids)) {
    const cardIds = body.card_ids.map(serverCardId).filter((id): id is number => id !== null);
    if (!cardIds.length) {
      console.warn("[bulkDeleteCards] Skipping — no valid card_ids after filtering temp IDs");
      return { ...NOTHING_TO_DELETE };
    }
    sent = { ...body, card_ids: cardIds };
  }
  const [method, path] = BULK_ACTIONS[name];
  const answer = await apiClient[method]<{ data: BulkActionStart }>(path, sent);
  return answer.data.data;
}

export const bulkDeleteCards = (body: Fields) => runBulkAction("delete", body);
