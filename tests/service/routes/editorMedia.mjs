// Media of the rich-text editor: a file for a card or a note (a form with `file`,
// `owner_type`, `owner_id`, or JSON {upload: {path, name}, owner_type, owner_id} for a
// file already in object storage), served back at the address the answer gives.

import { randomUUID } from "node:crypto";
import { HttpError } from "../lib/http.mjs";
import { FORM_BODY_LIMIT_BYTES, incomingFile } from "../lib/incomingFile.mjs";
import { signedInUser } from "../lib/state.mjs";

const OWNER_TYPES = new Set(["card", "note"]);
const TYPES_BY_EXTENSION = {
  png: "image/png",
  jpg: "image/jpeg",
  jpeg: "image/jpeg",
  gif: "image/gif",
  webp: "image/webp",
  svg: "image/svg+xml",
  mp4: "video/mp4",
  webm: "video/webm",
  mp3: "audio/mpeg",
  wav: "audio/wav",
  pdf: "application/pdf",
};

function ownerOf({ form, body }) {
  const source = form ? form.fields : (body ?? {});
  const type = source.owner_type;
  const id = Number(source.owner_id);
  if (!OWNER_TYPES.has(type)) throw new HttpError(422, { message: "owner_type deve ser card ou note." });
  if (!Number.isInteger(id) || id <= 0) throw new HttpError(422, { message: "owner_id deve ser um número positivo." });
  return { owner_type: type, owner_id: id };
}

function mimeOf(file) {
  if (file.type && file.type !== "application/octet-stream") return file.type;
  const extension = file.name.slice(file.name.lastIndexOf(".") + 1).toLowerCase();
  return TYPES_BY_EXTENSION[extension] ?? "application/octet-stream";
}

export function editorMediaRoutes(router) {
  router.post(
    "/editor/media",
    (context) => {
      const user = signedInUser(context.state, context.headers);
      const owner = ownerOf(context);
      const file = incomingFile(context, "editor");
      const id = randomUUID();
      const media = { id, name: file.name, mime: mimeOf(file), size: file.size, ...owner, uploaded_by: user.id };
      context.state.editorMedia.set(id, { ...media, path: file.path });
      const url = `http://${context.headers.host}/api/editor/media/${id}/${encodeURIComponent(file.name)}`;
      return { status: 201, body: { data: { ...media, url } } };
    },
    { maxBodyBytes: FORM_BODY_LIMIT_BYTES },
  );

  // Open to anyone holding the address, as pictures in a page are loaded without the session.
  router.get("/editor/media/:id/:name", async ({ state, storage, params }) => {
    const media = state.editorMedia.get(params.id);
    if (!media) throw new HttpError(404, { message: "Not found" });
    const data = await storage.readObject(media.path);
    if (!data) throw new HttpError(404, { message: "Not found" });
    return { status: 200, raw: { type: media.mime, data } };
  });
}
