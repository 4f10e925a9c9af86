// A card's attachments: the list, and new ones from a form with the file (up to 50 MiB)
// or from a file already put in object storage ({upload: {path, name}}).

import { randomUUID } from "node:crypto";
import { FORM_BODY_LIMIT_BYTES, incomingFile } from "../lib/incomingFile.mjs";
import { authorizeCard } from "../lib/cardAccess.mjs";
import { signedInUser } from "../lib/state.mjs";

const IMAGE_EXTENSIONS = new Set(["png", "jpg", "jpeg", "gif", "webp", "svg", "bmp", "avif", "heic", "heif", "dng"]);

function extensionOf(name) {
  const dot = name.lastIndexOf(".");
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : "";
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
      const annex = annexOf(context.state, card, user, incomingFile(context, "annexes"));
      return { status: 201, body: { data: annex } };
    },
    { maxBodyBytes: FORM_BODY_LIMIT_BYTES },
  );
}
