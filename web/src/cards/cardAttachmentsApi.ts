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

export async function fetchAnnexes(cardUuid: string): Promise<unknown> {
  return (await apiClient.get(apiPath`/cards/${cardUuid}/annexes`)).data;
}

export interface AnnexUpload {
  onProgress?: (event: AxiosProgressEvent) => void;
  signal?: AbortSignal;
}

/** POST /cards/{uuid}/annexes with the file itself; larger files go through object storage. */
export async function uploadAnnex(cardUuid: string, file: File, { onProgress, signal }: AnnexUpload = {}): Promise<unknown> {
  if (file.size > LARGE_UPLOAD_BYTES) throw new RangeError(`${file.name} is larger than 50 MiB`);
  const form = new FormData();
  form.append("file", file);
  return postForm(apiPath`/cards/${cardUuid}/annexes`, form, { signal, onUploadProgress: onProgress });
}

/** POST /cards/{uuid}/annexes naming a file already put in object storage. */
export async function attachStoredAnnex(cardUuid: string, upload: { path: string; name: string }): Promise<unknown> {
  return (await apiClient.post(apiPath`/cards/${cardUuid}/annexes`, { upload })).data;
}

export async function deleteAnnex(annexUuid: string): Promise<unknown> {
  return (await apiClient.delete(apiPath`/annexes/${annexUuid}`)).data;
}

/** PUT /cards/{uuid}/annexes/reorder with the ids above 0, in the new order. */
export async function reorderAnnexes(cardUuid: string, annexIds: readonly unknown[]): Promise<unknown> {
  const annexes = annexIds.filter((id): id is number => typeof id === "number" && Number.isSafeInteger(id) && id > 0);
  return (await apiClient.put(apiPath`/cards/${cardUuid}/annexes/reorder`, { annexes })).data;
}
