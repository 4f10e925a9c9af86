// A card's attachments: the list, and new ones from a form with the file (up to 50 MiB)
// or from a file already put in object storage ({upload: {path, name}}). Each names its
// file by the address the store serves it at; the card keeps its count and its cover
// (`last_annex`, the first image of the list), as the board shows them.

import { randomUUID } from "node:crypto";
import { FORM_BODY_LIMIT_BYTES, incomingFile } from "../lib/incomingFile.mjs";
import { authorizeCard } from "../lib/cardAccess.mjs";
import { recordCard } from "../lib/cardWrites.mjs";
import { storedFileUrls } from "../lib/storedFiles.mjs";
import { signedInUser } from "../lib/state.mjs";

const IMAGE_EXTENSIONS = new Set(["png", "jpg", "jpeg", "gif", "webp", "svg", "bmp", "avif", "heic", "heif", "dng"]);

function extensionOf(name) {
  const dot = name.lastIndexOf(".");
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : "";
}

/** The card's cover from its list: the first image, by its smallest size. */
function coverOf(list) {
  const image = list.find((annex) => annex.is_image);
  return image ? { id: image.id, uuid: image.uuid, name: image.name, extension: image.extension, url: image.urls[250] } : null;
}

function annexOf({ state, storage }, card, user, { name, size, path }) {
  const list = state.annexes.get(card.uuid) ?? [];
  const extension = extensionOf(name);
  const isImage = IMAGE_EXTENSIONS.has(extension);
  const annex = {
    id: Math.max(0, ...[...state.annexes.values()].flat().map((known) => known.id)) + 1,
    uuid: randomUUID(),
    card_id: card.id,
    name,
    extension,
    size,
    path,
    is_image: isImage,
    uploaded_by: user.id,
    created_at: new Date().toISOString(),
    urls: storedFileUrls(storage, path, isImage),
  };
  const annexes = [annex, ...list];
  state.annexes.set(card.uuid, annexes);
  Object.assign(card, { attachments_count: annexes.length, last_annex: coverOf(annexes) });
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
      const annex = annexOf(context, card, user, incomingFile(context, "annexes"));
      return { status: 201, body: { data: annex, last_annex: card.last_annex, seq: recordCard(context.state, card) } };
    },
    { maxBodyBytes: FORM_BODY_LIMIT_BYTES },
  );
}
