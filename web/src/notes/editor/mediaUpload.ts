// Editor media go to POST /editor/media for their owner: files up to 50 MiB as a form,
// larger ones put in object storage first and then named. The answer {url, name, mime,
// size} becomes a media block of the kind the file's type says.

import { apiClient } from "../../core/http/clients";
import { isLargeUpload, uploadContentType, uploadFile } from "../../offline/uploadTransfer";
import type { Block, MediaType } from "./blocks";

export type MediaOwnerType = "card" | "note";

export interface MediaOwner {
  type: MediaOwnerType;
  id: number;
}

export interface EditorMedia {
  url: string;
  name: string;
  mime: string;
  size: number;
}

const MEDIA_PATH = "/editor/media";
const MULTIPART = { "Content-Type": "multipart/form-data" };

async function sendMedia(file: File, owner: MediaOwner): Promise<EditorMedia> {
  if (isLargeUpload(file)) {
    const stored = await uploadFile({ file, folder: "files" });
    const body = { upload: { path: stored.path, name: file.name }, owner_type: owner.type, owner_id: owner.id };
    return (await apiClient.post<{ data: EditorMedia }>(MEDIA_PATH, body)).data.data;
  }
  const form = new FormData();
  form.append("file", file, file.name);
  form.append("owner_type", owner.type);
  form.append("owner_id", String(owner.id));
  return (await apiClient.post<{ data: EditorMedia }>(MEDIA_PATH, form, { headers: MULTIPART })).data.data;
}

export function mediaTypeOf(file: Pick<File, "name" | "type">): MediaType {
  const type = uploadContentType(file);
  if (type.startsWith("image/")) return "img";
  if (type.startsWith("video/")) return "video";
  if (type.startsWith("audio/")) return "audio";
  return "file";
}

/** Uploads the file for its owner and answers its block. */
export async function uploadMediaBlock(file: File, owner: MediaOwner): Promise<Block> {
  const media = await sendMedia(file, owner);
  return { type: mediaTypeOf(file), url: media.url, name: media.name, mime: media.mime, size: media.size, children: [{ text: "" }] };
}
