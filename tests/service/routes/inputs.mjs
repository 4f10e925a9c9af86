// A card's custom-field values (lib/customFields.mjs): one value per field written by
// PUT /inputs/add-content (a repeat rewrites the same row), the people of a people field,
// each voter's own votes in a poll, the applied options of a label field and the files of
// a file field (one row whose `files` are the stored files, named by their path). A change
// needs the right to edit the card and a field of one of the card's environments; each
// is recorded in the change log and answers the sequence.

import { HttpError } from "../lib/http.mjs";
import { cardEnvironments, findCard, nextStoreId } from "../lib/cardStore.mjs";
import { authorizeCard } from "../lib/cardAccess.mjs";
import { recordCard } from "../lib/cardWrites.mjs";
import { idOf } from "../lib/environmentRecords.mjs";
import { requireField, requireText, valuesOf } from "../lib/customFields.mjs";
import { bodyOf, userRoute } from "../lib/userRoute.mjs";
import { FORM_BODY_LIMIT_BYTES, storedFormFile } from "../lib/incomingFile.mjs";

const ROW_PER_ENTRY_TYPES = new Set(["people", "poll", "label", "file"]);

function cardAndField(state, user, cardRef, fieldRef, action = "edit") {
  const card = authorizeCard(state, user, cardRef, action);
  const { environment, field } = requireField(state, user, fieldRef, "view");
  if (!cardEnvironments(state, card).some((place) => place.id === field.environment_id)) {
    throw new HttpError(422, { message: "O campo não pertence a um ambiente do card." });
  }
  return { card, environment, field };
}

function requireType(field, type) {
  if (field.type !== type) throw new HttpError(422, { message: `Este campo não é do tipo ${type}.` });
}

/** Ids given as a list or as comma-joined text; each a positive integer, else 422. */
function idList(value, name) {
  if (!Array.isArray(value) && typeof value !== "string") throw new HttpError(422, { message: `The ${name} must be a list of ids.` });
  const items = Array.isArray(value) ? value : value.split(",").filter((item) => item !== "");
  const ids = items.map(idOf);
  if (ids.includes(null)) throw new HttpError(422, { message: `The ${name} must be a list of ids.` });
  return [...new Set(ids)];
}

function optionOf(field, id) {
  const option = (field.option_selects ?? []).find((candidate) => candidate.id === id);
  if (!option) throw new HttpError(422, { message: "A opção não é deste campo." });
  return option;
}

const optionView = (option) => (option ? { content: option.content, color: option.color } : null);
const rowsOf = (card, field) => valuesOf(card).filter((value) => value.input_card_id === field.id);

function relationOf(store, ref) {
  const id = idOf(ref);
  if (id === null) return null;
  const card = findCard(store, id);
  if (!card) throw new HttpError(422, { message: "O card relacionado não existe." });
  return card;
}

/** PUT /inputs/add-content: the field's one value on the card, the row of `content_id` when given. */
function writeValue(state, user, body) {
  const { card, field } = cardAndField(state, user, body.card_id, body.input_card_id);
  if (ROW_PER_ENTRY_TYPES.has(field.type)) throw new HttpError(422, { message: "Este campo tem uma rota própria." });
  if (typeof body.content !== "string") throw new HttpError(422, { message: "The content field is required." });
  const contentId = idOf(body.content_id);
  let row = rowsOf(card, field).find((value) => contentId === null || value.id === contentId);
  if (contentId !== null && !row) throw new HttpError(404, { message: "Valor não encontrado." });
  const optionId = idOf(body.option_select_id);
  const option = optionId === null ? null : optionOf(field, optionId);
  const related = relationOf(state.cardStore, body.relation_card_id);
  if (!row) {
    row = { id: nextStoreId(state.cardStore, "contents"), input_card_id: field.id };
    valuesOf(card).push(row);
  }
  Object.assign(row, {
    content: body.content,
    option_select_id: option?.id ?? null,
    option_select: optionView(option),
    relation_card_id: related?.id ?? null,
    relation_environment_id: related ? (idOf(body.relation_environment_id) ?? field.relation_environment_id) : null,
    relation_card: related ? { id: related.id, uuid: related.uuid, title: related.title } : null,
    currency_code: body.currency_code ?? null,
    country_code: body.country_code ?? null,
  });
  return { data: row, seq: recordCard(state, card) };
}

/** POST /inputs/people/{field}/assign: adds the environment members not assigned yet. */
function assignPeople(state, user, fieldRef, body) {
  const { card, environment, field } = cardAndField(state, user, body.card_id, fieldRef);
  requireType(field, "people");
  const people = idList(body.user_ids, "user_ids").map((id) => {
    const person = state.users.get(id);
    if (!person || !(environment.members ?? []).includes(id)) throw new HttpError(422, { message: "O usuário não é membro do ambiente." });
    return person;
  });
  const assigned = new Set(rowsOf(card, field).map((value) => value.people_user_id));
  for (const person of people.filter((candidate) => !assigned.has(candidate.id))) {
    const { id, name, profile_photo_path: photo = null } = person;
    valuesOf(card).push({ id: nextStoreId(state.cardStore, "contents"), input_card_id: field.id, content: name, people_user_id: id, people_user: { id, name, profile_photo_path: photo } });
  }
  return { data: rowsOf(card, field), seq: recordCard(state, card) };
}

/** DELETE /inputs/people/{field}/card/{card}/user/{user}; 404 when the user is not assigned. */
function unassignPerson(state, user, { fieldId, cardId, userId }) {
  const { card, field } = cardAndField(state, user, cardId, fieldId);
  requireType(field, "people");
  const row = rowsOf(card, field).find((value) => value.people_user_id === idOf(userId));
  if (!row) throw new HttpError(404, { message: "Pessoa não encontrada neste campo." });
  card.content_inputs = valuesOf(card).filter((value) => value !== row);
  return { message: "Pessoa removida.", seq: recordCard(state, card) };
}

function pollResults(state, card, field, user) {
  const rows = rowsOf(card, field);
  const anonymous = Boolean(field.poll_anonymous);
  const voter = (id) => {
    const person = state.users.get(id);
    return { user_id: id, name: person?.name ?? "", photo: person?.profile_photo_path ?? null };
  };
  return {
    my_vote: { option_select_ids: rows.filter((value) => value.voter_id === user.id).map((value) => value.option_select_id) },
    anonymous,
    options: (field.option_selects ?? []).map((option) => {
      const votes = rows.filter((value) => value.option_select_id === option.id);
      return { option_select_id: option.id, votes: votes.length, voters: anonymous ? [] : votes.map((value) => voter(value.voter_id)) };
    }),
  };
}

/** PUT /inputs/poll/{field}/vote: the user's votes become the given options (none: no vote). */
function votePoll(state, user, fieldId, body) {
  const { card, field } = cardAndField(state, user, body.card_id, fieldId);
  requireType(field, "poll");
  const options = idList(body.option_select_ids, "option_select_ids").map((id) => optionOf(field, id));
  if (!field.poll_multi_select && options.length > 1) throw new HttpError(422, { message: "Esta enquete só aceita um voto por pessoa." });
  const kept = valuesOf(card).filter((value) => !(value.input_card_id === field.id && value.voter_id === user.id));
  const votes = options.map((option) => ({ id: nextStoreId(state.cardStore, "contents"), input_card_id: field.id, content: "", option_select_id: option.id, option_select: optionView(option), voter_id: user.id }));
  card.content_inputs = [...kept, ...votes];
  return { data: pollResults(state, card, field, user), seq: recordCard(state, card) };
}

/** PUT /inputs/label/{field}/set: the applied options become the given ones. */
function setLabels(state, user, fieldId, body) {
  const { card, field } = cardAndField(state, user, body.card_id, fieldId);
  requireType(field, "label");
  const options = idList(body.option_select_ids, "option_select_ids").map((id) => optionOf(field, id));
  const held = new Map(rowsOf(card, field).map((value) => [value.option_select_id, value]));
  const rows = options.map(
    (option) => held.get(option.id) ?? { id: nextStoreId(state.cardStore, "contents"), input_card_id: field.id, content: option.content, option_select_id: option.id, option_select: optionView(option) },
  );
  card.content_inputs = [...valuesOf(card).filter((value) => value.input_card_id !== field.id), ...rows];
  return { data: rows, seq: recordCard(state, card) };
}

const extensionOf = (name) => {
  const dot = name.lastIndexOf(".");
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : "";
};

/** POST /inputs/upload-file: a field's file put in object storage, answered as {file} for the value that names it. */
function uploadFieldFile(context) {
  const file = context.form?.files.file;
  if (!file || Array.isArray(file)) throw new HttpError(422, { message: "The file field is required." });
  const { name, path } = storedFormFile(context.storage, "files", file);
  return { file: { path, name, extension: extensionOf(name) } };
}

/** The field's one row of files: `content_inputs_id` names it (0 or none: the field's row, else a new one). */
function fileRow(state, card, field, ref) {
  const contentId = idOf(ref);
  const row = rowsOf(card, field).find((value) => contentId === null || value.id === contentId);
  if (row) return row;
  if (contentId !== null) throw new HttpError(404, { message: "Valor não encontrado." });
  const fresh = { id: nextStoreId(state.cardStore, "contents"), input_card_id: field.id, content: "", files: [], upload_file: null };
  valuesOf(card).push(fresh);
  return fresh;
}

/** POST /input/upload-data-file: a file already in object storage joins the card's file field. */
function storeFieldFile({ state, storage }, user, body) {
  const { card, field } = cardAndField(state, user, body.uuid_card, body.input_card_id);
  requireType(field, "file");
  const path = requireText(body.path, "path");
  const name = requireText(body.name, "name");
  const size = storage.objectSize(path);
  if (size === null) throw new HttpError(422, { message: "O arquivo não está no storage." });
  const row = fileRow(state, card, field, body.content_inputs_id);
  const id = nextStoreId(state.cardStore, "files");
  const extension = typeof body.extension === "string" && body.extension !== "" ? body.extension : extensionOf(name);
  const file = { id, upload_files_id: id, content_inputs_id: row.id, input_card_id: field.id, path, name, extension, size };
  row.files = [...(row.files ?? []), file];
  Object.assign(row, { content: name, upload_file: file });
  return { upload_files_id: id, file, content_input: row, seq: recordCard(state, card) };
}

/** DELETE /inputs/delete-data-file/{id}: the file leaves its field; a row left without files goes. */
function deleteFieldFile(state, user, ref) {
  const id = idOf(ref);
  for (const card of state.cardStore.cards.values()) {
    const row = valuesOf(card).find((value) => (value.files ?? []).some((file) => file.id === id));
    if (!row) continue;
    authorizeCard(state, user, card.id, "edit");
    row.files = row.files.filter((file) => file.id !== id);
    const last = row.files.at(-1);
    if (last) Object.assign(row, { content: last.name, upload_file: last });
    else card.content_inputs = valuesOf(card).filter((value) => value !== row);
    return { message: "Arquivo removido.", seq: recordCard(state, card) };
  }
  throw new HttpError(404, { message: "Arquivo não encontrado." });
}

export function inputValueRoutes(router) {
  router.post("/inputs/upload-file", userRoute(uploadFieldFile), { maxBodyBytes: FORM_BODY_LIMIT_BYTES });
  router.post("/input/upload-data-file", userRoute((context, user) => storeFieldFile(context, user, bodyOf(context))));
  router.delete("/inputs/delete-data-file/:id", userRoute((context, user) => deleteFieldFile(context.state, user, context.params.id)));
  router.put("/inputs/add-content", userRoute((context, user) => writeValue(context.state, user, bodyOf(context))));
  router.post("/inputs/people/:field/assign", userRoute((context, user) => assignPeople(context.state, user, context.params.field, bodyOf(context))));
  router.delete(
    "/inputs/people/:field/card/:card/user/:user",
    userRoute((context, user) => unassignPerson(context.state, user, { fieldId: context.params.field, cardId: context.params.card, userId: context.params.user })),
  );
  router.put("/inputs/poll/:field/vote", userRoute((context, user) => votePoll(context.state, user, context.params.field, bodyOf(context))));
  router.get(
    "/inputs/poll/:field/results",
    userRoute((context, user) => {
      const { card, field } = cardAndField(context.state, user, context.query.get("card_id"), context.params.field, "view");
      requireType(field, "poll");
      return pollResults(context.state, card, field, user);
    }),
  );
  router.put("/inputs/label/:field/set", userRoute((context, user) => setLabels(context.state, user, context.params.field, bodyOf(context))));
}
