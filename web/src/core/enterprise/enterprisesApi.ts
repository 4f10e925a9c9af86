// The enterprise calls of the settings pages and of the pages that list, create or
// delete enterprises. Opening and switching an enterprise are core/enterprise's.

import type { Enterprise } from "./enterpriseContext";
import { apiPath } from "../http/apiPath";
import { apiClient } from "../http/clients";
import { readHttpFailure } from "../http/httpFailure";

/** A membership of the user: the enterprise with the user's `role` and `default` flag in it. */
export interface EnterpriseMembership {
  enterprise_id: number;
  enterprise: Enterprise & { role?: unknown; default?: unknown };
  [field: string]: unknown;
}

export interface MemberUser {
  id: number;
  uuid?: string;
  name?: string;
  email?: string;
  photo?: string | null;
  color?: string | null;
  letter?: string | null;
  [field: string]: unknown;
}

/** A member of an enterprise, as GET /enterprise/all-users answers it. */
export interface EnterpriseMember {
  user: MemberUser;
  role?: unknown;
  [field: string]: unknown;
}

/** A list, or one page of it. */
export type ListOrPage<T> = T[] | { data?: T[]; total?: number; current_page?: number; last_page?: number };

export interface EnterpriseOverview {
  enterprises?: ListOrPage<Enterprise>;
  enterprises_pending?: ListOrPage<Enterprise>;
  enterprises_to_restore?: ListOrPage<Enterprise>;
  pending_invites?: ListOrPage<Record<string, unknown>>;
  connection_invites?: ListOrPage<Record<string, unknown>>;
}

export interface NewEnterprise {
  name: string;
  user_id: number;
  description?: string;
  photo?: string | null;
  links?: unknown;
  is_new_enterprise?: boolean;
}

export interface EnterpriseCreationFailure {
  status: number;
  message: string;
  error: unknown;
}

function listOf<T>(value: unknown): T[] {
  return Array.isArray(value) ? (value as T[]) : [];
}

/** The entries of a list or of one page of it. */
export function entriesOf<T>(value: ListOrPage<T> | undefined): T[] {
  return Array.isArray(value) ? value : listOf<T>(value?.data);
}

export async function fetchUserEnterprises(userId: number): Promise<EnterpriseMembership[]> {
  const { data } = await apiClient.get<{ enterprise_pivot?: unknown }>(apiPath`/user/access/enterprise/${userId}`);
  return listOf(data?.enterprise_pivot);
}

export async function fetchEnterpriseMembers(enterpriseId: number): Promise<EnterpriseMember[]> {
  const { data } = await apiClient.get<{ users?: unknown }>(apiPath`/enterprise/all-users/${enterpriseId}`);
  return listOf(data?.users);
}

/** GET /enterprise/user: the user's enterprises without membership details. */
export async function fetchEnterprisesOfUser(userId: number): Promise<Enterprise[]> {
  const { data } = await apiClient.get<{ enterprises?: unknown }>("/enterprise/user", { params: { user_id: userId } });
  return listOf(data?.enterprises);
}

export async function fetchEnterpriseOverview(params: Record<string, unknown> = {}): Promise<EnterpriseOverview> {
  const { data } = await apiClient.get<{ data?: EnterpriseOverview }>("/users/all-enterprises", { params, withCredentials: true });
  return data?.data ?? {};
}

/** Creates an enterprise owned by the user; rejects with {status, message, error}. */
export async function createEnterprise(fields: NewEnterprise): Promise<Enterprise> {
  try {
    const { data } = await apiClient.post<{ enterprise?: Enterprise } & Enterprise>("/enterprise", fields, { withCredentials: true });
    return data.enterprise ?? data;
  } catch (failure) {
    const { status, message, body } = readHttpFailure(failure, { failureText: false });
    throw { status, message, error: body ?? failure } satisfies EnterpriseCreationFailure;
  }
}

export async function deleteEnterprise(enterpriseId: number): Promise<void> {
  await apiClient.delete(apiPath`/enterprise/${enterpriseId}`);
}
