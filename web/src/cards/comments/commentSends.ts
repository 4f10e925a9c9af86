// The queued comments of a card, sent as multipart forms: create (a repeat answers with
// the comment the server already has), update, delete (one already gone is done).

import { createComment, deleteComment, updateComment } from "../cardAttachmentsApi";
import type { Id } from "../cardRequestRules";
import { conflictData, ignoring, list, type Send } from "../data/cardSend";
import type { ActionPayload } from "../../offline/actionEntities";
import { isRecord } from "../../kit/isRecord";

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

export const COMMENT_SENDS: Record<string, Send> = {
  "comment-create": async (p, cardId) => createCommentAction(await cardId(), p),
  "comment-update": (p) =>
    updateComment(p.commentId as Id, commentForm({ comment: p.message }, { "delete_attachments[]": list(p.deleteAttachmentIds), "mentions[]": list(p.mentions) })),
  "comment-delete": (p) => ignoring([404, 400], () => deleteComment(p.commentId as Id)),
};
