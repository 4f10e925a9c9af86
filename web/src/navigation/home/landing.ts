// Where a signed-in user lands from "/": the tab's stored enterprise while it still opens,
// an invitation just accepted, the server's last enterprise, the user's default one, or the
// onboarding. A step that gets no answer, or a server error, never signs the user out: the
// user lands on what this device already knows, or waits for the connection.

import type { QueryClient } from "@tanstack/react-query";
import type { Enterprise } from "../../core/enterprise/enterpriseContext";
import { fetchEnterprise } from "../../core/enterprise/enterpriseApi";
import { SELECTED_ENTERPRISE_KEY } from "../../core/enterprise/EnterpriseContextProvider";
import { fetchEnterprisesOfUser } from "../../core/enterprise/enterprisesApi";
import { userEnterprisesQuery } from "../../core/enterprise/enterpriseQueries";
import { loadServerLastEnterprise, storedEnterpriseUuid, type ServerLastEnterprise } from "../../core/enterprise/fallbackEnterprise";
import { isAxiosError } from "axios";
import { failureStatus } from "../../core/http/httpFailure";
import { removeSession, writeSession } from "../../kit/storage";

export type Landing =
  /** Go there (replacing the address); `toast` is shown first. */
  | { kind: "go"; to: string; toast?: string }
  /** No connection and nothing known on this device: decide again once online. */
  | { kind: "wait" }
  | { kind: "signOut" };

export const INVITE_ACCEPTED_TOAST = "Convite aceito com sucesso!";

const go = (to: string, toast?: string): Landing => (toast ? { kind: "go", to, toast } : { kind: "go", to });

/** No answer arrived, or the server failed: the landing must not sign out on it. */
export function isOutage(failure: unknown): boolean {
  const status = failureStatus(failure);
  return status === undefined ? isAxiosError(failure) : status >= 500;
}

const isGone = (failure: unknown) => [403, 404].includes(failureStatus(failure) ?? 0);

function isDefault(enterprise: object): boolean {
  const flag = (enterprise as { default?: unknown }).default;
  return flag === true || flag === 1;
}

function defaultOrFirst<T extends object>(enterprises: readonly T[]): T | undefined {
  return enterprises.find(isDefault) ?? enterprises[0];
}

/** An enterprise when the lookup answers one; an answered failure counts as none, an outage is thrown. */
async function orNone<T>(lookup: Promise<T>, none: T): Promise<T> {
  try {
    return await lookup;
  } catch (failure) {
    if (isOutage(failure)) throw failure;
    return none;
  }
}

function hasUuid(value: unknown): value is { uuid: string } {
  return typeof value === "object" && value !== null && typeof (value as { uuid?: unknown }).uuid === "string" && (value as { uuid: string }).uuid !== "";
}

async function storedEnterpriseLanding(): Promise<Landing | null> {
  const stored = storedEnterpriseUuid();
  if (!stored) return null;
  try {
    const enterprise = await fetchEnterprise(stored);
    return enterprise ? go(`/c/${enterprise.uuid}`) : null;
  } catch (failure) {
    if (isOutage(failure)) throw failure;
    if (isGone(failure)) removeSession(SELECTED_ENTERPRISE_KEY);
    return null;
  }
}

async function landingEnterprise(last: ServerLastEnterprise, userId: number | undefined): Promise<Enterprise | null> {
  let enterprises: Promise<Enterprise[]> | null = null;
  const userEnterprises = () => (enterprises ??= userId === undefined ? Promise.resolve([]) : orNone(fetchEnterprisesOfUser(userId), []));
  let landing: Enterprise | null = null;
  if (last.uuid) landing = await orNone(fetchEnterprise(last.uuid), null);
  else if (last.id !== null && userId !== undefined) landing = (await userEnterprises()).find((one) => one.id === last.id) ?? null;
  return landing ?? defaultOrFirst(await userEnterprises()) ?? null;
}

async function signedInLanding(userId: number | undefined): Promise<Landing> {
  const stored = await storedEnterpriseLanding();
  if (stored) return stored;
  const last = await loadServerLastEnterprise();
  if (last.inviteAccepted && hasUuid(last.invitedEnterprise)) return go(`/c/${last.invitedEnterprise.uuid}/`, INVITE_ACCEPTED_TOAST);
  const enterprise = await landingEnterprise(last, userId);
  if (!enterprise) return go("/onboarding");
  writeSession(SELECTED_ENTERPRISE_KEY, JSON.stringify(enterprise));
  return go(`/c/${enterprise.uuid}`);
}

/** Without a connection: the stored enterprise, else the default (or first) of the cached list of the user's enterprises. */
function outageLanding(queryClient: QueryClient, userId: number | undefined): Landing {
  const stored = storedEnterpriseUuid();
  if (stored) return go(`/c/${stored}`);
  const memberships = queryClient.getQueryData(userEnterprisesQuery(userId).queryKey) ?? [];
  const cached = defaultOrFirst(memberships.map((membership) => membership.enterprise).filter(hasUuid));
  return cached ? go(`/c/${cached.uuid}`) : { kind: "wait" };
}

/** The landing of a signed-in user (steps after the deep link and the sign-in check). */
export async function decideLanding(queryClient: QueryClient, userId: number | undefined): Promise<Landing> {
  try {
    return await signedInLanding(userId);
  } catch (failure) {
    return isOutage(failure) ? outageLanding(queryClient, userId) : { kind: "signOut" };
  }
}
