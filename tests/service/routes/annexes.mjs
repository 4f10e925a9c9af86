// A card's attachments: the list, and new ones from a form with the file (up to 50 MiB)
// or from a file already put in object storage ({upload: {path, name}}).

import { randomUUID } from "node:crypto";
import { HttpError } from "../lib/http.mjs";
import { authorizeCard } from "../lib/cardAccess.mjs";
import { signedInUser } from "../lib/state.mjs";

const MIB = 1024 * 1024;
const FORM_FILE_LIMIT_BYTES = 50 * MIB;
// room for the form's own lines around the file
const FORM_BODY_LIMIT_BYTES = FORM_FILE_LIMIT_BYTES + MIB;
const IMAGE_EXTENSIONS = new Set(["png", "jpg", "jpeg", "gif", "webp", "svg", "bmp", "avif", "heic", "heif", "dng"]);

function extensionOf(name) {
  const dot = name.lastIndexOf(".");
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : "";
}

/** The file the request names: the form's `file`, or a stored object of `upload`. */
function incomingFile({ form, body, storage }) {
  const file = form?.files.file;
  if (file && !Array.isArray(file)) {
    if (file.data.length > FORM_FILE_LIMIT_BYTES) throw new HttpError(413, { message: "Arquivos acima de 50 MiB vão pelo storage." });
    return { name: file.filename, size: file.data.length, path: `annexes/${randomUUID()}/${file.filename}` };
  }
  const upload = body?.upload;
  if (typeof upload?.path !== "string" || typeof upload?.name !== "string" || upload.name === "") {
    throw new HttpError(422, { message: "Envie o arquivo no campo file ou o upload {path, name}." });
  }
  const size = storage.objectSize(upload.path);
  if (size === null) throw new HttpError(422, { message: "O arquivo não está no storage." });
  return { name: upload.name, size, path: upload.path };
}

function annexOf(state, card, user, { name, size, path }) {
  const list = state.annexes.get(card.uuid) ?? [];
  const extension = extensionOf(name);
  const annex = {
    id: Math.max(0, ...[...state.annexes.values()].flat().map((known) => known.id)) + 1,
    uuid: randomUUID(),
    card_id: card.id,
    name,
    extension,
    size,
    path,
    is_image: IMAGE_EXTENSIONS.has(extension),
    uploaded_by: user.id,
    created_at: new Date().toISOString(),
    urls: { original: null, 1500: null, 750: null, 250: null },
  };
  state.annexes.set(card.uuid, [annex, ...list]);
  return annex;
}

export function annexRoutes(router) {
  router.get("/cards/:uuid/annexes", ({ state, headers, params }) => {
    const user = signedInUser(state, headers);
    const card = authorizeCard(state, user, params.uuid, "view");
    return { status: 200, body: { data: state.annexes.get(card.uuid) ?? [] } };
  });

  router.post(
    "/cards/:uuid/annexes",
    (context) => {
      const user = signedInUser(context.state, context.headers);
      const card = authorizeCard(context.state, user, context.params.uuid, "edit");
      const annex = annexOf(context.state, card, user, incomingFile(context));
      return { status: 201, body: { data: annex } };
    },
    { maxBodyBytes: FORM_BODY_LIMIT_BYTES },
  );
}
