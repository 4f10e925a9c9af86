// The enterprise an inbox item leads to, decided on the user's enterprise list: the item's
// own when the list holds it, else the current one. An item of another enterprise that the
// list lacks is marked foreign; without a list (it could not be loaded) none is.

import type { Enterprise } from "../../core/enterprise/enterpriseContext";
import type { EnterpriseMembership } from "../../core/enterprise/enterprisesApi";
import { enterpriseUuidIn, present, sameId } from "../../core/notifications/centre/lookups";

export interface ItemEnterprise {
  uuid: string;
  /** The item names an enterprise other than the current one that is not among the user's. */
  foreign: boolean;
}

/** Null when neither the list nor a current enterprise gives a uuid. */
export function itemEnterprise(
  enterpriseId: unknown,
  current: Pick<Enterprise, "id" | "uuid"> | null,
  memberships: EnterpriseMembership[] | null,
): ItemEnterprise | null {
  const listed = memberships ? enterpriseUuidIn(memberships, enterpriseId) : null;
  if (listed) return { uuid: listed, foreign: false };
  if (!current?.uuid) return null;
  const foreign = memberships !== null && present(enterpriseId) && !sameId(enterpriseId, current.id);
  return { uuid: current.uuid, foreign };
}
