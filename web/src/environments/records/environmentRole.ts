// The access ladder of an environment: owner > complete_access > edit > comment > view.
// A role is read lower-cased and trimmed; any other text ranks as view, and each such
// text is reported once.

export const ENVIRONMENT_ROLES = ["owner", "complete_access", "edit", "comment", "view"] as const;

export type EnvironmentRole = (typeof ENVIRONMENT_ROLES)[number];

/** The constants by their historical names: EDIT is `complete_access`, EDIT_CONTENT is `edit`. */
export const EnvironmentRoles = {
  OWNER: "owner",
  EDIT: "complete_access",
  EDIT_CONTENT: "edit",
  COMMENT: "comment",
  VIEW: "view",
} as const satisfies Record<string, EnvironmentRole>;

const RANKS: Readonly<Record<EnvironmentRole, number>> = { owner: 4, complete_access: 3, edit: 2, comment: 1, view: 0 };

const warned = new Set<string>();

function warnNonCanonical(value: string): void {
  if (warned.has(value)) return;
  warned.add(value);
  console.warn(
    `[useEnvironmentPermission] non-canonical role_environment "${value}" — treating as VIEW. Expected one of: ${ENVIRONMENT_ROLES.join(", ")}.`,
  );
}

/** The canonical role a value names, or null. */
export function canonicalRole(value: unknown): EnvironmentRole | null {
  if (typeof value !== "string") return null;
  const text = value.trim().toLowerCase();
  return (ENVIRONMENT_ROLES as readonly string[]).includes(text) ? (text as EnvironmentRole) : null;
}

export function roleRank(value: unknown): number {
  const role = canonicalRole(value);
  if (role) return RANKS[role];
  if (typeof value === "string") warnNonCanonical(value);
  return RANKS.view;
}

/** The role reaches the level; a missing role reaches nothing. */
export function reachesRole(role: unknown, level: EnvironmentRole): boolean {
  if (role === null || role === undefined) return false;
  return roleRank(role) >= RANKS[level];
}

/** Orders member lists: by level from owner down, unknown levels last. */
export function compareRoles(a: unknown, b: unknown): number {
  const order = (value: unknown) => {
    const role = canonicalRole(value);
    return role ? 4 - RANKS[role] : ENVIRONMENT_ROLES.length;
  };
  return order(a) - order(b);
}
