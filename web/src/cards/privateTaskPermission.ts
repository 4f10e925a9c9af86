// Rights on a private task: a card marked private that lives in no environment. An
// unknown role, or a user who is neither its creator nor one of its responsibles, may
// only view it; a responsible listed without a role keeps every right.

import { isFlagSet, responsibleUserId, type Card } from "./cardRecords";
import { cardPlaces } from "./cardPlaces";

export interface PrivateTaskRights {
  canView: boolean;
  canComment: boolean;
  canEditContent: boolean;
}

const ALL: PrivateTaskRights = { canView: true, canComment: true, canEditContent: true };
const VIEW_ONLY: PrivateTaskRights = { canView: true, canComment: false, canEditContent: false };

const ROLE_RIGHTS: Readonly<Record<string, PrivateTaskRights>> = {
  edit_content: ALL,
  comment: { canView: true, canComment: true, canEditContent: false },
  view: VIEW_ONLY,
};

type PrivateFields = Pick<Card, "private" | "card_pivots" | "card_pivots_filtered" | "my_role" | "user_id" | "responsable">;

export function isPrivateTask(card: Partial<PrivateFields> | null | undefined): boolean {
  return !!card && isFlagSet(card.private) && cardPlaces(card).length === 0;
}

const roleText = (role: unknown) => (typeof role === "string" ? role.trim().toLowerCase() : "");
const rightsOfRole = (role: string): PrivateTaskRights => ROLE_RIGHTS[role] ?? VIEW_ONLY;

export function getPrivateTaskPermission(card: Partial<PrivateFields> | null | undefined, userId: number | null | undefined): PrivateTaskRights {
  if (!card || !isPrivateTask(card)) return ALL;
  const myRole = roleText(card.my_role);
  if (myRole) return rightsOfRole(myRole);
  if (userId !== null && userId !== undefined && card.user_id === userId) return ALL;
  const entry = (card.responsable ?? []).find((responsible) => userId != null && responsibleUserId(responsible) === userId);
  if (!entry) return VIEW_ONLY;
  const role = roleText(entry.role);
  return role ? rightsOfRole(role) : ALL;
}
