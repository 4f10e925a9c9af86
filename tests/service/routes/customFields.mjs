// Custom-field definitions of an environment and their options (lib/customFields.mjs):
// the list, create, edit, visibility and delete of a field; create, edit and delete of an
// option. Deleting a field or an option drops the card values that used it, recorded in
// the change log.

import { HttpError } from "../lib/http.mjs";
import { nextStoreId } from "../lib/cardStore.mjs";
import { recordCard } from "../lib/cardWrites.mjs";
import { requireEnvironment } from "../lib/environmentRecords.mjs";
import { FIELD_TYPES, VIEW_OPTIONS, dropValues, fieldsOf, requireField, requireOption, requireText } from "../lib/customFields.mjs";
import { bodyOf, userRoute } from "../lib/userRoute.mjs";

const TYPE_SETTINGS = ["rating_icon", "rating_scale", "poll_multi_select", "poll_anonymous"];
const OPTION_TYPES = new Set(["select", "poll", "label"]);

function requireType(type) {
  if (!FIELD_TYPES.has(type)) throw new HttpError(422, { message: "The type is invalid." });
  return type;
}

/** The related environment of a relation field: required, and one the user sees. */
function relationOf(state, user, type, ref) {
  if (type !== "relation") return null;
  if (ref === null || ref === undefined || ref === "") throw new HttpError(422, { message: "The relation environment id field is required." });
  return requireEnvironment(state, user, ref).id;
}

const settingsOf = (body) => Object.fromEntries(TYPE_SETTINGS.filter((name) => body[name] !== undefined).map((name) => [name, body[name]]));

function newOption(store, field, { content, color = null }) {
  return { id: nextStoreId(store, "options"), content: requireText(content, "content"), color, input_card_id: field.id };
}

function createField(state, user, body) {
  const environment = requireEnvironment(state, user, body.environment_id, "edit");
  const type = requireType(body.type);
  const field = {
    id: nextStoreId(state.cardStore, "inputs"),
    name: requireText(body.name, "name"),
    type,
    sort: Number(body.sort) || 0,
    hide: body.hide ? 1 : 0,
    view_option: "BOTH",
    environment_id: environment.id,
    relation_environment_id: relationOf(state, user, type, body.relation_environment_id),
    option_selects: [],
    ...settingsOf(body),
  };
  const options = Array.isArray(body.options) ? body.options : [];
  if (OPTION_TYPES.has(type)) field.option_selects = options.map((option) => newOption(state.cardStore, field, option ?? {}));
  fieldsOf(environment).push(field);
  return field;
}

function updateField(state, user, ref, body) {
  const { field } = requireField(state, user, ref);
  const type = body.type === undefined ? field.type : requireType(body.type);
  const name = body.name === undefined ? field.name : requireText(body.name, "name");
  const relation = type === "relation" && body.relation_environment_id === undefined ? field.relation_environment_id : relationOf(state, user, type, body.relation_environment_id);
  return Object.assign(field, { name, type, relation_environment_id: relation, ...settingsOf(body) });
}

function hideField(state, user, ref, body) {
  const { field } = requireField(state, user, ref);
  if (!VIEW_OPTIONS.has(body.view_option)) throw new HttpError(422, { message: "The view option is invalid." });
  return Object.assign(field, { hide: body.hide ? 1 : 0, view_option: body.view_option });
}

function deleteField(state, user, ref) {
  const { environment, field } = requireField(state, user, ref);
  environment.inputs = fieldsOf(environment).filter((candidate) => candidate !== field);
  const changed = dropValues(state.cardStore, (value) => value.input_card_id === field.id);
  for (const card of changed) recordCard(state, card);
  return { message: "Campo deletado.", seq: state.changes.seq };
}

function createOption(state, user, body) {
  const { field } = requireField(state, user, body.input_card_id);
  if (!OPTION_TYPES.has(field.type)) throw new HttpError(422, { message: "Este campo não tem opções." });
  const option = newOption(state.cardStore, field, body);
  field.option_selects.push(option);
  return option;
}

function updateOption(state, user, ref, body) {
  const { option } = requireOption(state, user, ref);
  return Object.assign(option, { content: requireText(body.content, "content"), color: body.color ?? option.color });
}

function deleteOption(state, user, ref) {
  const { field, option } = requireOption(state, user, ref);
  field.option_selects = field.option_selects.filter((candidate) => candidate !== option);
  const changed = dropValues(state.cardStore, (value) => value.option_select_id === option.id);
  for (const card of changed) recordCard(state, card);
  return { message: "Opção removida.", seq: state.changes.seq };
}

export function customFieldRoutes(router) {
  router.get("/inputs/:environmentId", userRoute((context, user) => ({ inputs: fieldsOf(requireEnvironment(context.state, user, context.params.environmentId)) })));
  router.post("/environment/input", userRoute((context, user) => createField(context.state, user, bodyOf(context)), 201));
  router.put("/environment/input/:id", userRoute((context, user) => updateField(context.state, user, context.params.id, bodyOf(context))));
  router.delete("/environment/input/:id", userRoute((context, user) => deleteField(context.state, user, context.params.id)));
  router.post("/inputs/hidden-input/:id", userRoute((context, user) => hideField(context.state, user, context.params.id, bodyOf(context))));
  router.post("/option-select", userRoute((context, user) => createOption(context.state, user, bodyOf(context)), 201));
  router.put("/option-select/:id", userRoute((context, user) => updateOption(context.state, user, context.params.id, bodyOf(context))));
  router.delete("/option-select/:id", userRoute((context, user) => deleteOption(context.state, user, context.params.id)));
}
