// The card changes announced on the environment channels of the card's places, as the
// service tells the other pages: "card.created", "card.updated", "card.moved" and
// "card.deleted", each told from the card's places before and after the change. The
// page that made the change (its X-Socket-ID) is left out.

import { publishTo } from "./channels.mjs";
import { environmentById, findCard } from "./cardStore.mjs";

const CARD_ONLY_FIELDS = ["history", "comments", "content_inputs"];

const placesOf = (card) => structuredClone(card?.card_pivots ?? []);
const cardFields = (card) => Object.fromEntries(Object.entries(card).filter(([name]) => !CARD_ONLY_FIELDS.includes(name)));

/** The card as a column item: its link in that place with the nested card. */
export function columnItem(card, place) {
  const { id, environment_id, pipeline_id, default_environment = 0, sort_card = 0 } = place;
  return { card_pivot_id: id, card_id: card.id, environment_id, pipeline_id, default_environment, sort_card, card: cardFields(card) };
}

function eventsOf(before, after) {
  const card = after.card ?? before.card;
  return [...new Set([...before.places, ...after.places].map((place) => place.environment_id))].map((environmentId) => {
    const was = before.places.find((place) => place.environment_id === environmentId);
    const is = after.places.find((place) => place.environment_id === environmentId);
    const shared = { environment_id: environmentId };
    if (!is) return { environmentId, name: "card.deleted", data: { ...shared, pipeline_id: was.pipeline_id, card_id: card.id, parent_card_id: card.parent_card_id ?? null } };
    const item = columnItem(card, is);
    if (!was) return { environmentId, name: "card.created", data: { ...shared, pipeline_id: is.pipeline_id, card: item, top: false, belongs_to_environment: true } };
    if (was.pipeline_id !== is.pipeline_id) {
      return { environmentId, name: "card.moved", data: { ...shared, card_id: card.id, from: { pipeline_id: was.pipeline_id }, to: { pipeline_id: is.pipeline_id }, card: item } };
    }
    return { environmentId, name: "card.updated", data: { ...shared, pipeline_id: is.pipeline_id, card: item, belongs_to_environment: true } };
  });
}

/**
 * Makes the change of the card named by `ref` (an id or uuid; a card created by the
 * change is found after it) and announces it; answers what the change answers.
 */
export function announcedCardChange({ state, realtime, headers }, ref, change) {
  const found = findCard(state.cardStore, ref);
  const before = { card: found && structuredClone(found), places: placesOf(found) };
  const answer = change();
  const now = findCard(state.cardStore, ref) ?? findCard(state.cardStore, before.card?.id);
  const after = { card: now, places: placesOf(now) };
  if (!before.card && !now) return answer;
  const socketId = typeof headers["x-socket-id"] === "string" ? headers["x-socket-id"] : null;
  for (const { environmentId, name, data } of eventsOf(before, after)) {
    const environment = environmentById(state, environmentId);
    if (environment) publishTo(realtime, { enterprise: environment.enterprise_id, environment: environment.id }, name, data, socketId);
  }
  return answer;
}
