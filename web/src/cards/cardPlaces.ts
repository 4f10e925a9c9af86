// A card's places (its pivots): the list the user may see, else every place. The origin
// environment is the first positive `default_environment`, else the first place's
// environment; the window place is the place in the environment currently open.

import type { Card, CardPivot } from "./cardRecords";

type PlacesOf = Pick<Card, "card_pivots" | "card_pivots_filtered">;

const positive = (value: unknown): number | undefined =>
  typeof value === "number" && Number.isFinite(value) && value > 0 ? value : undefined;

export function cardPlaces(card: PlacesOf | null | undefined): CardPivot[] {
  const filtered = card?.card_pivots_filtered;
  if (Array.isArray(filtered) && filtered.length) return filtered;
  return Array.isArray(card?.card_pivots) ? card.card_pivots : [];
}

export const placeEnvironmentId = (place: CardPivot): number | undefined =>
  positive(place.environment_id) ?? positive(place.environment?.id);

export function originEnvironmentId(card: PlacesOf | null | undefined): number | undefined {
  const places = cardPlaces(card);
  const byDefault = places.map((place) => positive(place.default_environment)).find((id) => id !== undefined);
  return byDefault ?? (places[0] ? placeEnvironmentId(places[0]) : undefined);
}

export function windowPivot(card: PlacesOf | null | undefined, environmentId: number | null | undefined): CardPivot | undefined {
  if (!positive(environmentId)) return undefined;
  return cardPlaces(card).find((place) => placeEnvironmentId(place) === environmentId);
}

export const originPivot = (card: PlacesOf | null | undefined): CardPivot | undefined => windowPivot(card, originEnvironmentId(card));

const roleOf = (place: CardPivot | undefined): string | undefined => {
  const role = place?.environment?.user_permission?.role_environment;
  return typeof role === "string" && role.trim() ? role : undefined;
};

/** The user's level for the card: the window place's environment access, else the origin's. */
export function cardEnvironmentRole(card: PlacesOf | null | undefined, environmentId: number | null | undefined): string | undefined {
  return roleOf(windowPivot(card, environmentId)) ?? roleOf(originPivot(card));
}

export function cardEnvironmentIds(card: PlacesOf | null | undefined): number[] {
  return [...new Set(cardPlaces(card).flatMap((place) => placeEnvironmentId(place) ?? []))];
}
