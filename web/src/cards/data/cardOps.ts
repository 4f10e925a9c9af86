// The queue's handler of card actions: every op becomes the card request of the cards
// area, every answer passes `noteServerSeq`. Card ids given as uuids are resolved through
// the local cards table, since the card routes take server ids.

import { isAxiosError } from "axios";
import { BULK_ACTIONS, runBulkAction, type BulkActionName } from "../bulkCardActions";
import { createComment, deleteComment, updateComment } from "../cardAttachmentsApi";
import {
  addCardPivot,
  deleteCard,
  finishCard,
  moveCardEnvironment,
  moveCardInBoard,
  moveSubtaskEnvironment,
  moveUnderCard,
  sendCardCreate,
  setCardPriority,
  updateCard,
  updateCardContent,
  updatePivotColumn,
  updateSubtaskCard,
  updateSubtaskDates,
} from "../cardApi";
import { addCardTag, addResponsible, removeCardTag, removeResponsible } from "../cardPeopleApi";
import { assignPeople, setLabels, unassignPerson, votePoll, writeFieldValue } from "../fields/fieldApi";
import type { Id } from "../cardRequestRules";
import { createCardNote, deleteNote, updateCardNote } from "../../notes/notesApi";
import { findOpenCreate, looksLikeUuid, resolveCardServerId, resolveEnvironmentServerId } from "../../offline/actionTargets";
import { confirmLocalCard, confirmLocalCardPivot } from "../../offline/confirmedRows";
import { type ActionPayload, listOpenActions, type PendingAction, statusOf } from "../../offline/actionEntities";
import { noteServerSeq } from "../../offline/serverSeqClock";
import { COLUMNS_ENTITY } from "../../environments/columnWrites";
import { bodyOfQueuedUpdate } from "./cardUpdateFields";
import { isRecord } from "../../kit/isRecord";
import { dueEndOrStart } from "../dueDates/dueDates";
import { answeredCard, cardOfAnswer } from "../cardOfAnswer";

export const COLUMN_NOT_CREATED = "Coluna ainda não criada no servidor.";
export const CARD_TRASHED = "O card já existe e está na lixeira. Não é possível recriá-lo com o mesmo identificador.";

type Fields = Record<string, unknown>;

/** An error the queue postpones, as it does a server that cannot answer now. */
class RetryLaterError extends Error {
  readonly response = { status: 503 };
}

const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

async function ignoring(statuses: readonly number[], request: () => Promise<unknown>): Promise<unknown> {
  try {
    return await request();
  } catch (error) {
    if (statuses.includes(statusOf(error) ?? 0)) return undefined;
    throw error;
  }
}

function conflictData(error: unknown): Fields | null {
  if (!isAxiosError(error) || statusOf(error) !== 409) return null;
  const data: unknown = error.response?.data;
  return isRecord(data) ? data : null;
}

/** Subtasks falling due after a new date are a question for the user (`cascadeConflict`), not a failed action. */
async function asCascadeQuestion(request: () => Promise<unknown>): Promise<unknown> {
  try {
    return await request();
  } catch (error) {
    const subtasks = conflictData(error)?.data;
    if (isRecord(subtasks) && Array.isArray(subtasks.subtasks) && subtasks.subtasks.length > 0) return { cascadeConflict: subtasks.subtasks };
    throw error;
  }
}

/** A 404 for a column named by uuid: retried later only while the column's create is still open. */
async function columnNotThereYet(error: unknown, pipelineId: unknown): Promise<boolean> {
  if (statusOf(error) !== 404 || !looksLikeUuid(pipelineId)) return false;
  return findOpenCreate(await listOpenActions(), COLUMNS_ENTITY, pipelineId) !== undefined;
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
    if (isRecord(created)) await confirmLocalCard(created);
    return answer;
  } catch (error) {
    if (await columnNotThereYet(error, payload.pipelineId)) throw new RetryLaterError(COLUMN_NOT_CREATED);
    const existing = conflictData(error)?.data;
    const existingCard = answeredCard(existing);
    // a conflict without the card proves nothing was created: it fails
    if (!existingCard) throw error;
    if (existingCard.deleted_at) throw new Error(CARD_TRASHED);
    await confirmLocalCard(existingCard);
    return { card: existingCard, needsRefetch: true };
  }
}

function commentForm(fields: { comment?: unknown; name_user?: unknown }, lists: Record<string, unknown[]>): FormData {
  const form = new FormData();
  for (const [name, value] of Object.entries(fields)) if (value !== undefined && value !== null) form.append(name, String(value));
  for (const [name, values] of Object.entries(lists)) for (const value of values) form.append(name, typeof value === "string" ? value : JSON.stringify(value));
  return form;
}

async function createCommentAction(cardId: number, payload: ActionPayload): Promise<unknown> {
  const form = commentForm({ comment: payload.message, name_user: payload.userName }, { "mentions[]": list(payload.mentions) });
  const uuid = payload.uuid as string | undefined;
  const environmentUuid = (payload.environmentUuid as string | undefined) || undefined;
  try {
    return await createComment(cardId, form, { uuid, environmentUuid });
  } catch (error) {
    const existing = conflictData(error)?.data;
    if (!isRecord(existing)) throw error;
    return { ...existing, needsRefetch: true };
  }
}

function bulkAction(payload: ActionPayload): Promise<unknown> {
  const acao = String(payload.acao);
  if (!Object.hasOwn(BULK_ACTIONS, acao)) throw new Error(`Ação em massa desconhecida: ${acao}`);
  return runBulkAction(acao as BulkActionName, isRecord(payload.payload) ? payload.payload : {});
}

type Send = (payload: ActionPayload, cardId: () => Promise<number>) => Promise<unknown>;

const environmentMove = async (payload: ActionPayload, cardId: () => Promise<number>) => ({
  card_id: await cardId(),
  pipeline_id: payload.pipelineId as Id,
  destination_environment_id: payload.destinationEnvironmentId as Id,
  options: payload.options as { copy_data?: boolean; copy_files?: boolean } | undefined,
});

const SENDS: Record<string, Send> = {
  create: (payload) => createCardAction(payload),
  update: async (payload, cardId) => {
    const id = await cardId();
    return asCascadeQuestion(() => updateCard(id, bodyOfQueuedUpdate(payload)));
  },
  delete: async (payload, cardId) => {
    const id = await cardId();
    return ignoring([404], () => deleteCard(id, payload.destroy === true));
  },
  "responsable-add": async (p, cardId) => addResponsible(await cardId(), p.userId as Id, p.enterpriseId as Id, p.role as string | undefined),
  "responsable-remove": async (p, cardId) => removeResponsible(await cardId(), p.userId as Id),
  "label-add": async (p, cardId) => addCardTag(p.labelCardId as Id, await cardId()),
  "label-remove": (p) => ignoring([404], () => removeCardTag(p.associationId as Id)),
  status: async (p, cardId) =>
    finishCard(await cardId(), {
      finished_at: (p.dateConclusion as string | null | undefined) ?? null,
      started_at: p.progress === undefined || p.progress === null ? null : String(p.progress),
    }),
  priority: async (p, cardId) => setCardPriority(await cardId(), (p.priority as string | null | undefined) ?? null, p.parentCardId as Id | null | undefined),
  "editor-content": async (p, cardId) => updateCardContent(await cardId(), String(p.content ?? ""), list(p.mentions)),
  "due-date": async (p, cardId) => {
    const id = await cardId();
    return asCascadeQuestion(() =>
      updateSubtaskDates(id, {
        due_start: p.dueDate as string | null | undefined,
        due_end: p.dueEnd as string | null | undefined,
        cascade_subtasks: p.cascadeSubtasks === true,
      }),
    );
  },
  "input-value": async (p, cardId) =>
    writeFieldValue({
      content: p.content as string,
      option_select_id: p.optionSelectId as Id | null | undefined,
      input_card_id: p.inputCardId as Id,
      card_id: await cardId(),
      content_id: p.contentId as Id | null | undefined,
      relation_card_id: p.relationCardId as Id | null | undefined,
      relation_environment_id: p.relationEnvironmentId as Id | null | undefined,
      currency_code: p.currencyCode as string | null | undefined,
      country_code: p.countryCode as string | null | undefined,
    }),
  "people-assign": async (p, cardId) => assignPeople(p.inputCardId as Id, await cardId(), list(p.userIds) as Id[]),
  "people-unassign": async (p, cardId) => unassignPerson(p.inputCardId as Id, await cardId(), p.userId as Id),
  "poll-vote": async (p, cardId) => votePoll(p.inputCardId as Id, await cardId(), list(p.optionSelectIds) as Id[]),
  "label-set": async (p, cardId) => setLabels(p.inputCardId as Id, await cardId(), list(p.optionSelectIds) as Id[]),
  "note-create": async (p, cardId) =>
    createCardNote({
      title: p.title as string,
      description: p.description as string,
      tag: p.tag,
      enterprise_id: p.enterpriseId as Id,
      status: p.status,
      card_id: await cardId(),
      mentions: list(p.mentions) as number[],
      ...(p.folderNoteId !== undefined && p.folderNoteId !== null ? { folder_note_id: p.folderNoteId as Id } : {}),
    }),
  "note-update": async (p, cardId) =>
    updateCardNote(p.noteId as Id, {
      title: p.title as string,
      description: p.description as string,
      tag: p.tag,
      status: p.status,
      card_id: await cardId(),
      mentions: list(p.mentions) as number[],
      ...(p.baseVersion !== undefined && p.baseVersion !== null ? { base_version: p.baseVersion as number } : {}),
    }),
  "note-delete": (p) => ignoring([404], () => deleteNote(p.noteId as Id)),
  "move-environment": async (p, cardId) => moveCardEnvironment(await environmentMove(p, cardId)),
  "subtask-move-environment": async (p, cardId) => moveSubtaskEnvironment(await environmentMove(p, cardId)),
  "become-subtask": async (p, cardId) => moveUnderCard(await cardId(), p.pipelineId as Id | null, await resolveCardServerId(p.parentCardId)),
  "pivot-column-update": (p) => updatePivotColumn(p.pivotId as Id, Number(p.pipelineId), "0"),
  "pivot-create": async (p, cardId) => {
    const id = await cardId();
    const answer = await addCardPivot({
      card_id: id,
      environment_id: p.environmentId as Id,
      pipeline_id: p.pipelineId as Id,
      sort_card: 0,
      default_environment: p.defaultEnvironment as number | undefined,
    });
    const link = isRecord(answer) && isRecord(answer.card_pivot) ? answer.card_pivot : null;
    if (link?.id !== undefined) {
      await confirmLocalCardPivot({
        id: link.id,
        card_id: id,
        pipeline_id: link.pipeline_id ?? p.pipelineId,
        environment_id: Number(p.environmentId),
        default_environment: Number(p.defaultEnvironment),
        sort_card: link.sort_card ?? 0,
      });
    }
    return answer;
  },
  "subtask-update": async (p, cardId) =>
    updateSubtaskCard(await cardId(), {
      title: p.title,
      sort: p.sort,
      email: p.email,
      phone: p.phone,
      description: p.description,
      user_id: p.userId,
      pipeline_id: p.pipelineId,
      finished_at: p.dateConclusion,
      priority: p.priority,
      parent_card_id: p.parentCardId as Id | null | undefined,
    }),
  bulk: (payload) => bulkAction(payload),
  "comment-create": async (p, cardId) => createCommentAction(await cardId(), p),
  "comment-update": (p) =>
    updateComment(p.commentId as Id, commentForm({ comment: p.message }, { "delete_attachments[]": list(p.deleteAttachmentIds), "mentions[]": list(p.mentions) })),
  "comment-delete": (p) => ignoring([404, 400], () => deleteComment(p.commentId as Id)),
  move: (p) =>
    moveCardInBoard({
      ...(isRecord(p.view) ? p.view : {}),
      pipeline_id: p.toPipelineId as Id,
      to_position: p.toPosition as number,
      card_pivots_id: p.cardPivotId as Id,
    }),
};

export const CARD_OPS: readonly string[] = Object.keys(SENDS);

/** Sends one card action; the answer has been shown to `noteServerSeq`. */
export async function sendCardAction(action: PendingAction): Promise<unknown> {
  const { payload } = action;
  const send = Object.hasOwn(SENDS, payload.op ?? "") ? SENDS[payload.op as string] : undefined;
  if (!send) throw new Error(`Operação de card desconhecida: ${String(payload.op)}`);
  const answer = await send(payload, () => resolveCardServerId(payload.cardId));
  noteServerSeq(answer);
  return answer;
}
