// The stand-in's one access rule for cards, used by every card, column, board and task
// route:
// - environment level: a member of an environment has its `roles` entry, else "owner";
//   in an environment whose `permission` is "public", every other member of its enterprise
//   has its `public_role` ("edit" unless set); any other non-member has none. An
//   environment without a `permission` is private (`environmentPermission`). Levels rank
//   owner > complete_access > edit > comment > view.
// - an environment card: seen by a member of one of its environments; comment needs the
//   level comment, edit the level edit, restore and destroy (delete forever)
//   complete_access, in one of them.
// - a private task: seen by its creator and its responsibles (whatever their role) only; commenting needs the
//   creator or a responsible with "edit_content", "comment" or no role; editing,
//   restoring and destroying need the creator, "edit_content" or a responsible without a role.
// An unknown card answers 404, a card the user may not act on 403.

import { HttpError } from "./http.mjs";
import { cardEnvironments, findCard } from "./cardStore.mjs";

export const LEVELS = ["view", "comment", "edit", "complete_access", "owner"];
export const CARD_ACTIONS = ["view", "comment", "edit", "restore", "destroy"];
// the level of a public environment's implicit members, as its member list shows them
const PUBLIC_ROLE = "edit";

const ACTION_LEVEL = { view: "view", comment: "comment", edit: "edit", restore: "complete_access", destroy: "complete_access" };
const PRIVATE_RIGHTS = {
  creator: new Set(CARD_ACTIONS),
  edit_content: new Set(CARD_ACTIONS),
  none: new Set(CARD_ACTIONS),
  comment: new Set(["view", "comment"]),
  view: new Set(["view"]),
};

/** "public" or "private": how every reader takes the environment's `permission`; none is private. */
export function environmentPermission(environment) {
  return environment.permission === "public" ? "public" : "private";
}

/** The user's level in the environment: a listed member's, the public level for the enterprise's other members, else null. */
export function environmentRole(state, environment, userId) {
  if ((environment.members ?? []).includes(userId)) return environment.roles?.[String(userId)] ?? "owner";
  if (environmentPermission(environment) !== "public") return null;
  const enterprise = [...state.enterprises.values()].find((candidate) => candidate.id === environment.enterprise_id);
  return (enterprise?.members ?? []).includes(userId) ? (environment.public_role ?? PUBLIC_ROLE) : null;
}

export function reachesLevel(role, level) {
  return role !== null && LEVELS.indexOf(role) >= LEVELS.indexOf(level);
}

export const isPrivateCard = (card) => (card.private === true || card.private === 1) && (card.card_pivots ?? []).length === 0;

export const responsibleOf = (card, userId) => (card.responsable ?? []).find((entry) => (entry.user_id ?? entry.user?.id) === userId);

/** How the user stands to a private task: "creator", a responsible's role ("none" without one), or null. */
export function privateStanding(card, userId) {
  if (card.user_id === userId) return "creator";
  const entry = responsibleOf(card, userId);
  if (!entry) return null;
  return entry.role ? String(entry.role) : "none";
}

/** The best level the user has among the card's environments, or null. */
export function bestEnvironmentRole(state, card, userId) {
  const roles = cardEnvironments(state, card).map((environment) => environmentRole(state, environment, userId)).filter(Boolean);
  return roles.sort((a, b) => LEVELS.indexOf(b) - LEVELS.indexOf(a))[0] ?? null;
}

export function mayActOnCard(state, card, userId, action) {
  if (!CARD_ACTIONS.includes(action)) throw new Error(`unknown card action: ${action}`);
  if (isPrivateCard(card)) {
    const standing = privateStanding(card, userId);
    if (standing === null) return false;
    return action === "view" || (PRIVATE_RIGHTS[standing]?.has(action) ?? false);
  }
  return reachesLevel(bestEnvironmentRole(state, card, userId), ACTION_LEVEL[action]);
}

/** The card a reference names when the user may act on it; else 404 or 403. */
export function authorizeCard(state, user, ref, action) {
  const card = findCard(state.cardStore, ref);
  if (!card) throw new HttpError(404, { message: "Card não encontrado." });
  if (!mayActOnCard(state, card, user.id, action)) throw new HttpError(403, { message: "Sem permissão para este card." });
  return card;
}
