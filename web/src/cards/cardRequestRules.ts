// Rules the card requests share: which ids may be sent, how a parent id travels, how
// list queries drop their empty parts and how forms are posted.

import { apiClient } from "../core/http/clients";
import type { RequestOptions } from "../core/http/HttpClient";
import { serverCardId } from "./cardIdentifiers";

export type Id = number | string;
export type Fields = Record<string, unknown>;

/** The server id, or a refusal before anything is sent. */
export function requireServerId(id: unknown, message: string): number {
  const serverId = serverCardId(id);
  if (serverId === null) throw new Error(`${message}${String(id)}`);
  return serverId;
}

/**
 * A parent card id as the server takes it: a positive integer (digit text accepted) or
 * null. A negative or fractional id stands for a card still being created and would name
 * an unrelated card, so it is refused.
 */
export function parentCardIdOf(value: unknown): number | null {
  if (value === null || value === undefined) return null;
  const id = serverCardId(value);
  if (id === null) throw new Error(`parent_card_id is not a server card id: ${JSON.stringify(value)}`);
  return id;
}

const isEmptyParam = (value: unknown) =>
  value === undefined || value === null || value === "" || (Array.isArray(value) && value.length === 0);

/** Query parameters with lists comma-joined and empty ones left out. */
export function listParams(query: Fields): Record<string, string | number | boolean> {
  const params: Record<string, string | number | boolean> = {};
  for (const [name, value] of Object.entries(query)) {
    if (isEmptyParam(value)) continue;
    params[name] = Array.isArray(value) ? value.join(",") : (value as string | number | boolean);
  }
  return params;
}

/** The named fields that were given (not undefined). */
export function givenFields(source: Fields, names: readonly string[]): Fields {
  return Object.fromEntries(names.filter((name) => source[name] !== undefined).map((name) => [name, source[name]]));
}

const MULTIPART = { "Content-Type": "multipart/form-data" };

export async function postForm<T = unknown>(path: string, form: FormData, options: RequestOptions = {}): Promise<T> {
  const { data } = await apiClient.post<T>(path, form, { ...options, headers: { ...MULTIPART, ...(options.headers as Fields) } });
  return data;
}
