// Custom fields: an environment keeps its field definitions in `inputs`, each with its
// options in `option_selects`; a card keeps its values of them in `content_inputs`.
// Changing a definition or an option needs the level "edit" in the field's environment.

import { HttpError } from "./http.mjs";
import { environmentRole, reachesLevel } from "./cardAccess.mjs";
import { idOf } from "./environmentRecords.mjs";

export const FIELD_TYPES = new Set(["text", "number", "date", "datetime-local", "select", "file", "relation", "link", "currency", "people", "rating", "poll", "progress", "label", "color"]);
export const VIEW_OPTIONS = new Set(["BOTH", "CARD", "DETAIL", "NONE"]);

export const fieldsOf = (environment) => (environment.inputs ??= []);
export const valuesOf = (card) => (card.content_inputs ??= []);

function findField(state, id) {
  for (const environment of state.environments.values()) {
    const field = fieldsOf(environment).find((candidate) => candidate.id === id);
    if (field) return { environment, field };
  }
  return null;
}

function requireLevel(state, environment, user, level) {
  if (!reachesLevel(environmentRole(state, environment, user.id), level)) throw new HttpError(403, { message: "Sem permissão neste ambiente." });
}

/** The field named by a path or body id, with its environment, when the user reaches the level there; else 404 or 403. */
export function requireField(state, user, ref, level = "edit") {
  const id = idOf(ref);
  const found = id === null ? null : findField(state, id);
  if (!found) throw new HttpError(404, { message: "Campo não encontrado." });
  requireLevel(state, found.environment, user, level);
  return found;
}

/** The option named by a path id, with its field, when the user may edit the field; else 404 or 403. */
export function requireOption(state, user, ref) {
  const id = idOf(ref);
  for (const environment of state.environments.values()) {
    for (const field of fieldsOf(environment)) {
      const option = (field.option_selects ?? []).find((candidate) => candidate.id === id);
      if (!option) continue;
      requireLevel(state, environment, user, "edit");
      return { environment, field, option };
    }
  }
  throw new HttpError(404, { message: "Opção não encontrada." });
}

export function requireText(value, name) {
  if (typeof value !== "string" || value.trim() === "") throw new HttpError(422, { message: `The ${name} field is required.` });
  return value;
}

/** Drops the values matching `dropped` from every card; answers the cards that lost one. */
export function dropValues(store, dropped) {
  const changed = [];
  for (const card of store.cards.values()) {
    const kept = valuesOf(card).filter((value) => !dropped(value));
    if (kept.length === card.content_inputs.length) continue;
    card.content_inputs = kept;
    changed.push(card);
  }
  return changed;
}
