// The addresses of the task details: the card's own page with its navigation state, the
// board address a card was opened from, and the link that shares a card.

import { shareLink } from "../../core/shareLinks";
import { cardPlaces } from "../cardPlaces";
import type { CardDetail, CardEnvironmentRef } from "../cardRecords";

const ENTERPRISE_SEGMENT = /(?:^|\/)c\/([^/]+)/;
const ENVIRONMENT_SEGMENT = /\/e\/([^/]+)/;
const TASK_PAGE = /\/t\/[^/]+\/card\/?$/;
const BOARD_TASK = /\/t\/[^/]+\/k(?=\/|$)/;
const TASK_QUERY_KEYS = ["task_id", "open_subtask"];

const segment = (pattern: RegExp, pathname: string) => {
  const found = pattern.exec(pathname)?.[1];
  return found ? decodeURIComponent(found) : null;
};

export const enterpriseSegmentOf = (pathname: string) => segment(ENTERPRISE_SEGMENT, pathname);
export const environmentSegmentOf = (pathname: string) => segment(ENVIRONMENT_SEGMENT, pathname);

export const isTaskPagePath = (pathname: string) => TASK_PAGE.test(pathname);
export const isBoardTaskPath = (pathname: string) => /\/e\/[^/]+\/t\/[^/]+\/k\/?$/.test(pathname);

const encoded = (value: string) => encodeURIComponent(value);

/** The navigation state of the card's page. */
export interface TaskPageState {
  taskReturnPath?: string;
  readOnly?: boolean;
}

/** The card's page: /c/<enterprise>[/e/<environment>]/t/<card>/card. */
export function taskPagePath(enterprise: string, cardUuid: string, environment?: string | null): string {
  const place = environment ? `/e/${encoded(environment)}` : "";
  return `/c/${encoded(enterprise)}${place}/t/${encoded(cardUuid)}/card`;
}

/** The query without the keys of an open card, with its "?" when anything is left. */
export function queryWithout(search: string, keys: readonly string[] = TASK_QUERY_KEYS): string {
  const query = new URLSearchParams(search);
  for (const key of keys) query.delete(key);
  const text = query.toString();
  return text ? `?${text}` : "";
}

/** Folds a board's card path (/t/<card>/k) back to the board (/k). */
export const withoutBoardTask = (pathname: string) => pathname.replace(BOARD_TASK, "/k");

/** A path with its query, split. */
export function splitAddress(address: string): { pathname: string; search: string } {
  const at = address.indexOf("?");
  return at < 0 ? { pathname: address, search: "" } : { pathname: address.slice(0, at), search: address.slice(at) };
}

/** The board address to come back to from the card's page: no card in its path nor its query. */
export function boardReturnPath(address: string): string {
  const { pathname, search } = splitAddress(address);
  return withoutBoardTask(pathname) + queryWithout(search);
}

/** The address with `task_id` and `open_task` naming the card, to open it again on the board. */
export function withTaskQuery(address: string, cardUuid: string): string {
  const { pathname, search } = splitAddress(address);
  const query = new URLSearchParams(search);
  query.set("task_id", cardUuid);
  query.set("open_task", cardUuid);
  return `${pathname}?${query.toString()}`;
}

/** The card's environment: its first visible place's, else its column's, else the detail's. */
export function cardEnvironmentOf(detail: CardDetail | null | undefined): CardEnvironmentRef | null {
  if (!detail) return null;
  const place = cardPlaces(detail.card)[0];
  const column = detail.card.column as { environment?: CardEnvironmentRef | null } | null | undefined;
  return place?.environment ?? column?.environment ?? detail.environment ?? null;
}

/** The link that shares the card: its board with the card open, else its page. */
export function taskShareLink(enterprise: string, cardUuid: string, environmentUuid?: string | null): string {
  const route = environmentUuid
    ? `/c/${encoded(enterprise)}/e/${encoded(environmentUuid)}/k?task_id=${encoded(cardUuid)}`
    : `/c/${encoded(enterprise)}/t/${encoded(cardUuid)}/card`;
  return shareLink(route);
}
