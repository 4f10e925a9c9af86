// The queue's handler of card actions: every op becomes the card request of the cards
// area, every answer passes `noteServerSeq`. Each feature keeps its ops' sends; card ids
// given as uuids are resolved through the local cards table, since the card routes take
// server ids.

import { BULK_SENDS } from "../bulk/bulkSends";
import { COMMENT_SENDS } from "../comments/commentSends";
import { CREATE_SENDS } from "../create/createSends";
import { DELETE_SENDS } from "../delete/deleteSends";
import { DUE_DATE_SENDS } from "../dueDates/dueDateSends";
import { FIELD_SENDS } from "../fields/fieldSends";
import { MOVE_SENDS } from "../move/moveSends";
import { NOTE_SENDS } from "../notes/noteSends";
import { PROPERTY_SENDS } from "../properties/propertySends";
import { RESPONSIBLE_SENDS } from "../responsibles/responsibleSends";
import { STATUS_SENDS } from "../status/statusSends";
import { SUBTASK_SENDS } from "../subtasks/subtaskSends";
import { TAG_SENDS } from "../tags/tagSends";
import { joinSends } from "./cardSend";
import { resolveCardServerId } from "../../offline/actionTargets";
import type { PendingAction } from "../../offline/actionEntities";
import { noteServerSeq } from "../../offline/serverSeqClock";

const SENDS = joinSends([
  CREATE_SENDS,
  PROPERTY_SENDS,
  DELETE_SENDS,
  RESPONSIBLE_SENDS,
  TAG_SENDS,
  STATUS_SENDS,
  DUE_DATE_SENDS,
  FIELD_SENDS,
  NOTE_SENDS,
  MOVE_SENDS,
  SUBTASK_SENDS,
  BULK_SENDS,
  COMMENT_SENDS,
]);


/** Sends one card action; the answer has been shown to `noteServerSeq`. */
export async function sendCardAction(action: PendingAction): Promise<unknown> {
  const { payload } = action;
  const send = Object.hasOwn(SENDS, payload.op ?? "") ? SENDS[payload.op as string] : undefined;
  if (!send) throw new Error(`Operação de card desconhecida: ${String(payload.op)}`);
  const answer = await send(payload, () => resolveCardServerId(payload.cardId));
  noteServerSeq(answer);
  return answer;
}
