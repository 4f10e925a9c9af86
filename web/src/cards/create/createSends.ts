// The queued card create: the card's place resolved to server ids, the created card and its
// links confirmed locally (so a reload right after finds it in its column), a repeat
// answered with the card the server already has.

import { sendCardCreate } from "../cardApi";
import type { Id } from "../cardRequestRules";
import { answeredCard, cardOfAnswer } from "../cardOfAnswer";
import { dueEndOrStart } from "../dueDates/dueDates";
import { conflictData, type Send } from "../data/cardSend";
import { findOpenCreate, looksLikeUuid, resolveCardServerId, resolveEnvironmentServerId } from "../../offline/actionTargets";
import { confirmLocalCard, confirmLocalCardPivot } from "../../offline/confirmedRows";
import { type ActionPayload, listOpenActions, statusOf } from "../../offline/actionEntities";
import { COLUMNS_ENTITY } from "../../environments/columnWrites";
import { isRecord } from "../../kit/isRecord";

export const COLUMN_NOT_CREATED = "Coluna ainda não criada no servidor.";
export const CARD_TRASHED = "O card já existe e está na lixeira. Não é possível recriá-lo com o mesmo identificador.";

/** An error the queue postpones, as it does a server that cannot answer now. */
class RetryLaterError extends Error {
  readonly response = { status: 503 };
}

/** A 404 for a column named by uuid: retried later only while the column's create is still open. */
async function columnNotThereYet(error: unknown, pipelineId: unknown): Promise<boolean> {
  if (statusOf(error) !== 404 || !looksLikeUuid(pipelineId)) return false;
  return findOpenCreate(await listOpenActions(), COLUMNS_ENTITY, pipelineId) !== undefined;
}

/** The created card stored as the server answered it, with each of its links. */
async function confirmCreated(card: Record<string, unknown>): Promise<void> {
  await confirmLocalCard(card);
  const links = Array.isArray(card.card_pivots) ? card.card_pivots.filter(isRecord) : [];
  for (const link of links) if (link.id !== undefined) await confirmLocalCardPivot({ ...link, card_id: link.card_id ?? card.id });
}

async function createCardAction(payload: ActionPayload): Promise<unknown> {
  const refreshParams = isRecord(payload.refreshParams) ? payload.refreshParams : {};
  const card = {
    ...refreshParams,
    uuid: payload.uuid as string,
    title: payload.title as string,
    description: (payload.description as string | undefined) ?? null,
    pipeline_id: payload.pipelineId as Id,
    environment_id: payload.environmentId === undefined || payload.environmentId === null ? null : await resolveEnvironmentServerId(payload.environmentId),
    parent_card_id: payload.parentCardId === undefined || payload.parentCardId === null ? null : await resolveCardServerId(payload.parentCardId),
    checklist: payload.checklist === true,
    top: payload.top as boolean | undefined,
    responsables: payload.responsables as number[] | undefined,
    due_start: (payload.dueDate as string | undefined) ?? null,
    due_end: dueEndOrStart(payload.dueEnd, payload.dueDate) as string | null,
  };
  try {
    const answer = await sendCardCreate(card);
    const created = cardOfAnswer(answer);
    if (isRecord(created)) await confirmCreated(created);
    return answer;
  } catch (error) {
    if (await columnNotThereYet(error, payload.pipelineId)) throw new RetryLaterError(COLUMN_NOT_CREATED);
    const existing = conflictData(error)?.data;
    const existingCard = answeredCard(existing);
    // a conflict without the card proves nothing was created: it fails
    if (!existingCard) throw error;
    if (existingCard.deleted_at) throw new Error(CARD_TRASHED);
    await confirmCreated(existingCard);
    return { card: existingCard, needsRefetch: true };
  }
}

export const CREATE_SENDS: Record<string, Send> = {
  create: (payload) => createCardAction(payload),
};
