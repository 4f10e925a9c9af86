// A comment's edit (POST /comments/{id}?_method=PUT, a multipart form) and delete: only
// its author, who must still be allowed to comment on the card; each recorded in the
// change log with the card.

import { HttpError } from "../lib/http.mjs";
import { authorizeCard } from "../lib/cardAccess.mjs";
import { readMention, recordCard } from "../lib/cardWrites.mjs";
import { idOf } from "../lib/environmentRecords.mjs";
import { userRoute } from "../lib/userRoute.mjs";

const listOf = (value) => [value ?? []].flat();

function requireOwnComment(state, user, ref) {
  const id = idOf(ref);
  const card = [...state.cardStore.cards.values()].find((candidate) => (candidate.comments ?? []).some((comment) => comment.id === id));
  if (!card) throw new HttpError(404, { message: "Comentário não encontrado." });
  authorizeCard(state, user, card.id, "comment");
  const comment = card.comments.find((candidate) => candidate.id === id);
  if ((comment.user_id ?? comment.user?.id) !== user.id) throw new HttpError(403, { message: "Só o autor pode mudar este comentário." });
  return { card, comment };
}

function updateComment(state, user, ref, query, form) {
  if (query.get("_method") !== "PUT") throw new HttpError(405, { message: "Use _method=PUT." });
  const { card, comment } = requireOwnComment(state, user, ref);
  const fields = form?.fields ?? {};
  const text = listOf(fields.comment)[0];
  if (typeof text !== "string" || text.trim() === "") throw new HttpError(422, { message: "The comment field is required." });
  const removed = new Set(listOf(fields["delete_attachments[]"]).map(idOf));
  Object.assign(comment, {
    comment: text,
    mentions: listOf(fields["mentions[]"]).map(readMention),
    attachments: (comment.attachments ?? []).filter((attachment) => !removed.has(attachment.id)),
    updated_at: new Date().toISOString(),
  });
  return { data: comment, seq: recordCard(state, card) };
}

function deleteComment(state, user, ref) {
  const { card, comment } = requireOwnComment(state, user, ref);
  card.comments = card.comments.filter((candidate) => candidate !== comment);
  card.comments_count = card.comments.length;
  return { message: "Comentário apagado.", seq: recordCard(state, card) };
}

export function commentRoutes(router) {
  router.post("/comments/:id", userRoute((context, user) => updateComment(context.state, user, context.params.id, context.query, context.form)));
  router.delete("/comments/:id", userRoute((context, user) => deleteComment(context.state, user, context.params.id)));
}
