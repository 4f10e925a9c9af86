// Comments and attachments of a card. Comment forms and file uploads are multipart; the
// caller builds the comment form and may cancel it.

import type { AxiosProgressEvent } from "axios";
import { apiClient } from "../core/http/clients";
import { apiPath } from "../core/http/apiPath";
import { LARGE_UPLOAD_BYTES } from "../offline/uploadTransfer";
import { postForm, requireServerId, type Id } from "./cardRequestRules";

const INVALID_CARD_ID = "[comments] id de card inválido: ";

export async function fetchComments(cardId: unknown, page: { cursor?: string | number; limit?: number } = {}): Promise<unknown> {
  const params = Object.fromEntries(Object.entries(page).filter(([, value]) => value !== undefined && value !== null));
  return (await apiClient.get(apiPath`/cards/${requireServerId(cardId, INVALID_CARD_ID)}/comments`, { params })).data;
}

export interface CommentSend {
  uuid?: string;
  /** Sent as X-Environment-Id. */
  environmentUuid?: string;
  signal?: AbortSignal;
}

/** POST /cards/{id}/comments; a 409 means the comment is there already. */
export async function createComment(cardId: unknown, form: FormData, { uuid, environmentUuid, signal }: CommentSend = {}): Promise<unknown> {
  const path = apiPath`/cards/${requireServerId(cardId, INVALID_CARD_ID)}/comments`;
  if (uuid) form.set("uuid", uuid);
  return postForm(path, form, { signal, headers: environmentUuid ? { "X-Environment-Id": environmentUuid } : {} });
}

export async function updateComment(commentId: Id, form: FormData): Promise<unknown> {
  return postForm(apiPath`/comments/${commentId}`, form, { params: { _method: "PUT" } });
}

export async function deleteComment(commentId: Id): Promise<unknown> {
  return (await apiClient.delete(apiPath`/comments/${commentId}`)).data;
}

/** The server's path of a card's attachments. */
const attachmentsPath = (cardUuid: string) => apiPath`/cards/${cardUuid}/annexes`;

export async function fetchAttachments(cardUuid: string): Promise<unknown> {
  return (await apiClient.get(attachmentsPath(cardUuid))).data;
}

export interface AttachmentFormUpload {
  onProgress?: (event: AxiosProgressEvent) => void;
  signal?: AbortSignal;
}

/** Posts the file itself to the card's attachments; larger files go through object storage. */
export async function postAttachment(cardUuid: string, file: File, { onProgress, signal }: AttachmentFormUpload = {}): Promise<unknown> {
  if (file.size > LARGE_UPLOAD_BYTES) throw new RangeError(`${file.name} is larger than 50 MiB`);
  const form = new FormData();
  form.append("file", file);
  return postForm(attachmentsPath(cardUuid), form, { signal, onUploadProgress: onProgress });
}

/** Names a file already put in object storage to the card's attachments. */
export async function attachStoredFile(cardUuid: string, upload: { path: string; name: string }): Promise<unknown> {
  return (await apiClient.post(attachmentsPath(cardUuid), { upload })).data;
}

export async function deleteAttachment(attachmentUuid: string): Promise<unknown> {
  return (await apiClient.delete(apiPath`/annexes/${attachmentUuid}`)).data;
}

/** Sends the ids above 0, in the new order. */
export async function reorderAttachments(cardUuid: string, attachmentIds: readonly unknown[]): Promise<unknown> {
  const annexes = attachmentIds.filter((id): id is number => typeof id === "number" && Number.isSafeInteger(id) && id > 0);
  return (await apiClient.put(`${attachmentsPath(cardUuid)}/reorder`, { annexes })).data;
}
