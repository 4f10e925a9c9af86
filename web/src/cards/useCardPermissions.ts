// What the signed-in user may do with a card: on a private task the task's own rights,
// otherwise the level of the card's place in the open environment (else its origin's),
// and the user's level in the open environment when the card carries none.

import { useMemo } from "react";
import { useEnvironmentContext } from "../core/currentEnvironment/environmentContext";
import type { Environment } from "../core/currentEnvironment/environment";
import { useAuth } from "../core/session/AuthProvider";
import { reachesRole } from "../environments/environmentRecords";
import type { Card, CardPivot } from "./cardRecords";
import { cardEnvironmentIds, cardEnvironmentRole, originEnvironmentId, windowPivot } from "./cardPlaces";
import { getPrivateTaskPermission, isPrivateTask } from "./privateTaskPermission";

export interface CardPermissions {
  isPrivate: boolean;
  originEnvironmentId: number | undefined;
  windowEnvironmentId: number | undefined;
  windowPivot: CardPivot | undefined;
  environmentIds: number[];
  isInWindowEnvironment: boolean;
  canEditContent: boolean;
  canComment: boolean;
}

export function cardPermissions(card: Partial<Card> | null | undefined, userId: number | null | undefined, environment: Environment | null): CardPermissions {
  const windowEnvironmentId = environment?.id;
  const place = windowPivot(card, windowEnvironmentId);
  const isPrivate = isPrivateTask(card);
  const shared = {
    isPrivate,
    originEnvironmentId: originEnvironmentId(card),
    windowEnvironmentId,
    windowPivot: place,
    environmentIds: cardEnvironmentIds(card),
    isInWindowEnvironment: place !== undefined,
  };
  if (isPrivate) {
    const rights = getPrivateTaskPermission(card, userId);
    return { ...shared, canEditContent: rights.canEditContent, canComment: rights.canComment };
  }
  const role = cardEnvironmentRole(card, windowEnvironmentId) ?? environment?.user_permission?.role_environment;
  return { ...shared, canEditContent: reachesRole(role, "edit"), canComment: reachesRole(role, "comment") };
}

export function useCardPermissions(card: Partial<Card> | null | undefined): CardPermissions {
  const { user } = useAuth();
  const { environment } = useEnvironmentContext();
  const userId = user?.id;
  return useMemo(() => cardPermissions(card, userId, environment), [card, userId, environment]);
}
