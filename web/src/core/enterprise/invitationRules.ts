// The one rule for inviting people to an enterprise: the address form, the roles offered
// and whether an address may join a list of invitations.

export const INVITATION_ROLES = ["member", "manager", "owner"] as const;
export type InvitationRole = (typeof INVITATION_ROLES)[number];

export interface Invitation {
  email: string;
  role: InvitationRole;
}

/** Portuguese defaults of the role labels, by role. */
export const INVITATION_ROLE_LABELS: Readonly<Record<InvitationRole, string>> = { member: "Membro", manager: "Gerente", owner: "Dono" };

const ADDRESS = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export type InvitationProblem = "email_invalid" | "email_already_added";

export function isInvitationAddress(email: string): boolean {
  return ADDRESS.test(email);
}

export function isInvitationRole(value: unknown): value is InvitationRole {
  return typeof value === "string" && (INVITATION_ROLES as readonly string[]).includes(value);
}

/** Why the (trimmed) address may not join the list, or null when it may. */
export function invitationProblem(email: string, listed: readonly Invitation[]): InvitationProblem | null {
  const address = email.trim();
  if (!isInvitationAddress(address)) return "email_invalid";
  const lower = address.toLowerCase();
  return listed.some((invite) => invite.email.toLowerCase() === lower) ? "email_already_added" : null;
}
