// What the task details know of a card once its detail is loaded (`TaskMeta`), and how
// the selected environment follows the card opened.

import type { QueryClient } from "@tanstack/react-query";
import type { Environment } from "../../core/currentEnvironment/environment";
import { failureStatus } from "../../core/http/httpFailure";
import { placeEnvironmentId } from "../cardPlaces";
import type { CardDetail, CardEnvironmentRef } from "../cardRecords";
import { isUsableCardUuid } from "../cardIdentifiers";
import { fetchCardDetailQuery } from "../useCardDetail";
import { cardEnvironmentOf } from "./taskPaths";

export interface TaskMeta {
  cardId: number;
  cardUuid: string;
  cardTitle: string;
  defaultEnvironment: number;
}

export type MetaResolution =
  | { kind: "meta"; meta: TaskMeta; readOnly: boolean; environment: CardEnvironmentRef | null }
  | { kind: "none" }
  | { kind: "refused"; status: 403 | 404 };

function defaultEnvironmentOf(detail: CardDetail, selected: Environment | null): number {
  const visible = detail.card.card_pivots_filtered?.[0];
  const first = detail.card.card_pivots?.[0];
  return (visible && placeEnvironmentId(visible)) ?? (first && placeEnvironmentId(first)) ?? selected?.id ?? 0;
}

/** The card's environment when it can be selected: it has an id and the user's access. */
function selectableEnvironment(detail: CardDetail): CardEnvironmentRef | null {
  const environment = cardEnvironmentOf(detail);
  return environment?.id && environment.user_permission ? environment : null;
}

/** Loads the card's detail (through the cache) and reads its meta; a 403 or 404, or a uuid that names no card, is refused. */
export async function resolveTaskMeta(queryClient: QueryClient, uuid: string, selected: Environment | null): Promise<MetaResolution> {
  if (uuid.toLowerCase().startsWith("temp-")) return { kind: "none" };
  if (!isUsableCardUuid(uuid)) return { kind: "refused", status: 404 };
  let detail: CardDetail;
  try {
    detail = await fetchCardDetailQuery(queryClient, uuid);
  } catch (error) {
    const status = failureStatus(error);
    return status === 403 || status === 404 ? { kind: "refused", status } : { kind: "none" };
  }
  const card = detail.card;
  if (!card?.id) return { kind: "none" };
  return {
    kind: "meta",
    meta: { cardId: card.id, cardUuid: card.uuid || uuid, cardTitle: card.title ?? "", defaultEnvironment: defaultEnvironmentOf(detail, selected) },
    readOnly: !!card.deleted_at,
    environment: selectableEnvironment(detail),
  };
}

export type EnvironmentAlignment =
  | { kind: "merge"; environment: Environment }
  | { kind: "select"; environment: CardEnvironmentRef }
  | { kind: "keep" };

/**
 * How the selected environment follows the card: the same environment takes the card's
 * copy (and its access); another environment named by the address stays; else the card's
 * environment is selected.
 */
export function alignEnvironment(selected: Environment | null, cardEnvironment: CardEnvironmentRef | null, addressedUuid: string | null): EnvironmentAlignment {
  if (!cardEnvironment) return { kind: "keep" };
  if (selected && selected.id === cardEnvironment.id) {
    return { kind: "merge", environment: { ...selected, ...cardEnvironment, user_permission: cardEnvironment.user_permission ?? selected.user_permission } as Environment };
  }
  if (addressedUuid && addressedUuid !== cardEnvironment.uuid) return { kind: "keep" };
  return { kind: "select", environment: cardEnvironment };
}
