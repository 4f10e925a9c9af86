// The label of a member's role in the current language.

import { roleNameOf, type RoleValue } from "../core/enterprise/useRole";

type Translate = (key: string, fallback: string) => string;

const LABELS: ReadonlyArray<[readonly string[], string, string]> = [
  [["owner", "admin", "proprietário", "proprietario"], "role_owner", "Proprietário"],
  [["manager", "gerente"], "role_manager", "Gerente"],
  [["member", "membro", "member_alt"], "role_member", "Membro"],
];

export function roleLabel(role: unknown, t: Translate): string {
  const name = roleNameOf(role as RoleValue);
  const found = LABELS.find(([names]) => names.includes(name));
  return found ? t(found[1], found[2]) : name;
}
