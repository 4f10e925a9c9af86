// The queued bulk op: one of the bulk card operations by name, with the body the board's
// selection built.

import { BULK_ACTIONS, runBulkAction, type BulkActionName } from "./bulkCardActions";
import type { Send } from "../data/cardSend";
import type { ActionPayload } from "../../offline/actionEntities";
import { isRecord } from "../../kit/isRecord";

function bulkAction(payload: ActionPayload): Promise<unknown> {
  const acao = String(payload.acao);
  if (!Object.hasOwn(BULK_ACTIONS, acao)) throw new Error(`Ação em massa desconhecida: ${acao}`);
  return runBulkAction(acao as BulkActionName, isRecord(payload.payload) ? payload.payload : {});
}

export const BULK_SENDS: Record<string, Send> = {
  bulk: (payload) => bulkAction(payload),
};
