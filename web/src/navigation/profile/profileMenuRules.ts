// What the profile menu shows of the user and of the user's enterprises.

import type { Enterprise } from "../../core/enterprise/enterpriseContext";
import { entriesOf, type EnterpriseMembership, type EnterpriseOverview } from "../../core/enterprise/enterprisesApi";
import type { User } from "../../core/session/user";

/** Above this many enterprises the enterprise list gets a search field. */
export const ENTERPRISE_SEARCH_FROM = 7;

/** The presence on the avatar: "offline" while do-not-disturb is on, else the user's status, else "online". */
export function menuPresence(user: Pick<User, "dnd" | "status"> | null): string {
  if (user?.dnd === true) return "offline";
  return user?.status || "online";
}

const LANGUAGE_NAMES: Readonly<Record<string, string>> = {
  "pt-BR": "Português (BR)",
  pt: "Português (BR)",
  en: "English",
  "en-US": "English",
};

/** A language's name in the menu; a code without one is shown as it is. */
export function languageName(code: string): string {
  return LANGUAGE_NAMES[code] ?? code;
}

/** The enterprises of the memberships that carry one (with a uuid to open it by). */
export function membershipEnterprises(memberships: readonly EnterpriseMembership[]): Enterprise[] {
  return memberships.flatMap(({ enterprise }) => (enterprise && typeof enterprise.uuid === "string" && enterprise.uuid ? [enterprise] : []));
}

/** The enterprises whose name holds the search text, ignoring case. */
export function matchingEnterprises(enterprises: readonly Enterprise[], search: string): Enterprise[] {
  const wanted = search.trim().toLowerCase();
  if (!wanted) return [...enterprises];
  return enterprises.filter((enterprise) => (enterprise.name ?? "").toLowerCase().includes(wanted));
}

/** Whether any loaded page of the overview lists an enterprise still being created. */
export function hasPendingEnterprise(pages: readonly EnterpriseOverview[] | undefined): boolean {
  return (pages ?? []).some((page) => entriesOf(page.enterprises_pending).length > 0);
}
