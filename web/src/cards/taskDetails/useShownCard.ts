// The card the task details show: its detail, the user's rights on it and its environment.

import { useCardDetail } from "../useCardDetail";
import { useCardPermissions } from "../useCardPermissions";
import { useTaskDetails } from "../TaskDetailsProvider";
import { cardEnvironmentOf } from "./taskPaths";

export function useShownCard() {
  const details = useTaskDetails();
  const query = useCardDetail(details.cardUuid);
  // The previous card's detail stays in the query while the next one loads: it is not this card's.
  const detail = query.data && query.data.card.uuid === details.cardUuid ? query.data : null;
  const permissions = useCardPermissions(detail?.card);
  return {
    details,
    query,
    detail,
    card: detail?.card ?? null,
    /** The detail is on its way (first load, or over the previous card's). */
    loading: query.isLoading || (query.isPlaceholderData && query.isFetching),
    permissions,
    /** The user may change the card: content rights, and not opened read-only. */
    canEdit: permissions.canEditContent && !details.isReadOnly,
    environment: cardEnvironmentOf(detail),
  };
}
