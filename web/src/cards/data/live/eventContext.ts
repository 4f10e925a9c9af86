// What the live card events are bound to, how they read their loose payloads, and the
// memory that lets an event carrying an id be applied once.

import type { QueryClient } from "@tanstack/react-query";
import type { ChannelUser, EventData } from "../../../core/realtime/channelRegistry";
import { idText, type Fields } from "../../cardCache";
import { isRecord } from "../../../kit/isRecord";

export interface CardEventContext {
  queryClient: QueryClient;
  currentUser: ChannelUser | null;
  /** A plain member of the environment (no owner or full access, no wider right). */
  isMember: boolean;
}

export type CardEventHandler = (data: EventData, context: CardEventContext) => void;

export const recordOr = (value: unknown): Fields | undefined => (isRecord(value) ? value : undefined);

/** The first of the values that is an id, as the event wrote it. */
export function firstId(...values: unknown[]): string | number | undefined {
  const found = values.find((value) => idText(value) !== null);
  return typeof found === "string" ? found.trim() : (found as number | undefined);
}

/** Hidden from a plain member who is not among the allowed users of a restricted card. */
export function isHiddenFrom(visibility: unknown, { currentUser, isMember }: CardEventContext): boolean {
  if (!isRecord(visibility) || visibility.restricted !== true || !isMember) return false;
  const allowed = Array.isArray(visibility.allowed_user_ids) ? visibility.allowed_user_ids.map((id) => (idText(id) === null ? NaN : Number(id))) : [];
  return currentUser === null || !allowed.includes(Number(currentUser.id));
}

const REMEMBERED = 2000;
const appliedByClient = new WeakMap<QueryClient, Set<string>>();

/**
 * True the first time the key is seen for this query client; the last keys seen are
 * remembered, so a repeated delivery of one event is applied once.
 */
export function firstDelivery(client: QueryClient, key: string): boolean {
  let seen = appliedByClient.get(client);
  if (!seen) appliedByClient.set(client, (seen = new Set()));
  if (seen.has(key)) return false;
  seen.add(key);
  if (seen.size > REMEMBERED) seen.delete(seen.values().next().value as string);
  return true;
}
