// The user's role in an enterprise (GET /auth/permission), read once per enterprise and
// kept until it is invalidated; the last answer is also kept in the tab's storage.

import { useQuery } from "@tanstack/react-query";
import { useEffect } from "react";
import { queryKeys } from "../query/queryKeys";
import { fetchPermission } from "../session/authService";
import { writeSession } from "../../kit/storage";

export const ROLE_STORAGE_KEY = "role";

/** The server's role: a name, or a record with `role_name`. */
export type RoleValue = string | { role_name?: unknown; [field: string]: unknown } | null;

const MEMBER_NAMES = new Set(["member", "membro", "member_alt"]);
const OWNER_NAMES = new Set(["admin", "owner", "proprietário", "proprietario"]);
const MANAGER_NAMES = new Set(["manager", "gerente"]);

/** The role's name in lower case ("" when there is none). */
export function roleNameOf(role: RoleValue | undefined): string {
  const name = typeof role === "string" ? role : role?.role_name;
  return typeof name === "string" ? name.toLowerCase() : "";
}

async function fetchRole(enterpriseId: string): Promise<RoleValue> {
  return (await fetchPermission(enterpriseId)) as RoleValue;
}

export function useRole(enterpriseId: number | string | null | undefined) {
  const id = String(enterpriseId ?? "").trim();
  const query = useQuery({
    queryKey: queryKeys.role(id),
    queryFn: () => fetchRole(id),
    enabled: /^\d+$/.test(id),
    staleTime: Infinity,
    refetchInterval: false,
    refetchOnWindowFocus: false,
  });

  const { data, isSuccess } = query;
  useEffect(() => {
    if (isSuccess && data !== null && data !== undefined) writeSession(ROLE_STORAGE_KEY, JSON.stringify(data));
  }, [isSuccess, data]);

  const name = roleNameOf(data);
  return {
    ...query,
    role: data ?? null,
    isMember: MEMBER_NAMES.has(name),
    isAdmin: OWNER_NAMES.has(name),
    isOwner: OWNER_NAMES.has(name),
    isManager: MANAGER_NAMES.has(name),
  };
}
