// The file a request carries: a form's `file` (up to 50 MiB), put in object storage under
// the route's folder, or, for a larger one already put there, the JSON {upload: {path, name}}.

import { randomUUID } from "node:crypto";
import { HttpError } from "./http.mjs";

const MIB = 1024 * 1024;
export const FORM_FILE_LIMIT_BYTES = 50 * MIB;
// room for the form's own lines around the file
export const FORM_BODY_LIMIT_BYTES = FORM_FILE_LIMIT_BYTES + MIB;

/** A form's file put in object storage under the folder: {name, size, path, type}. */
export function storedFormFile(storage, folder, file) {
  if (file.data.length > FORM_FILE_LIMIT_BYTES) throw new HttpError(413, { message: "Arquivos acima de 50 MiB vão pelo storage." });
  const name = file.filename.replace(/[/\\]/g, "_");
  const { path, size } = storage.putObject(`${folder}/${randomUUID()}/${name}`, file.data, file.type);
  return { name, size, path, type: file.type };
}

/** {name, size, path, type}: `type` is null for an object put there by the page. */
export function incomingFile({ form, body, storage }, folder) {
  const file = form?.files.file;
  if (file && !Array.isArray(file)) return storedFormFile(storage, folder, file);
  const upload = body?.upload;
  if (typeof upload?.path !== "string" || typeof upload?.name !== "string" || upload.name === "") {
    throw new HttpError(422, { message: "Envie o arquivo no campo file ou o upload {path, name}." });
  }
  const size = storage.objectSize(upload.path);
  if (size === null) throw new HttpError(422, { message: "O arquivo não está no storage." });
  return { name: upload.name, size, path: upload.path, type: null };
}
