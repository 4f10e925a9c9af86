// The places the box shows: the card's visible pivots, or one stand-in place (id -1) in
// its environment for a card without any; the origin place, and which places each mode
// lists.

import { cardPlaces, placeEnvironmentId } from "../../cardPlaces";
import { isFlagSet, type Card, type CardEnvironmentRef, type CardPivot } from "../../cardRecords";

export type PlacesMode = "environment" | "share";

export const PSEUDO_PLACE_ID = -1;

/** A place that is a real pivot of the server (id 0 or more). */
export const isRealPlace = (place: CardPivot) => typeof place.id === "number" && place.id >= 0;

export function boxPlaces(card: Card, environment: CardEnvironmentRef | null | undefined): CardPivot[] {
  const places = cardPlaces(card);
  if (places.length > 0 || isFlagSet(card.private) || !environment) return places;
  return [{ id: PSEUDO_PLACE_ID, card_id: card.id, environment_id: environment.id, environment, pipeline_id: card.pipeline_id ?? null, default_environment: environment.id }];
}

/** The pivot whose `default_environment` is its own environment, else the origin environment's, else the first. */
export function originPlace(places: readonly CardPivot[], originEnvironmentId: number | undefined): CardPivot | undefined {
  return (
    places.find((place) => place.default_environment !== null && place.default_environment !== undefined && place.default_environment === placeEnvironmentId(place)) ??
    places.find((place) => originEnvironmentId !== undefined && placeEnvironmentId(place) === originEnvironmentId) ??
    places[0]
  );
}

/** "environment": the origin place; "share": the others, and a subtask's origin too while it shows on the board. */
export function placesOfMode(card: Card, places: readonly CardPivot[], origin: CardPivot | undefined, mode: PlacesMode): CardPivot[] {
  if (mode === "environment") return origin ? [origin] : [];
  const subtaskOriginShown = !!card.parent_card_id && isFlagSet(origin?.shows_on_board);
  return places.filter((place) => place !== origin || subtaskOriginShown);
}
