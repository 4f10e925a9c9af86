// Where a task or environment link can be sent: the environment's own chat, then the
// people of the environment (for a public one, the enterprise's members too), without
// the current user, by name; and the text of the message that carries the link.

import type { EnterpriseMember } from "../core/enterprise/enterprisesApi";
import { environmentPeople } from "../environments/environmentSharing";
import type { EnvironmentMember, MemberUser } from "../environments/environmentRecords";
import { chatsOfLists, type Chat } from "./chat";

export type ShareTarget =
  | { key: string; kind: "chat"; name: string; chat: Chat }
  | { key: string; kind: "person"; name: string; user: MemberUser };

const byName = new Intl.Collator("pt-BR", { sensitivity: "base" });

const sameId = (a: unknown, b: unknown) => a !== undefined && a !== null && b !== undefined && b !== null && String(a) === String(b);

/** The chat of an environment in a chat-list answer: the environment chat whose `environment.id` is its id. */
export function environmentChatOf(chatList: unknown, environmentId: number | string | null | undefined): Chat | null {
  if (environmentId === null || environmentId === undefined || environmentId === "") return null;
  return chatsOfLists(chatList).find((chat) => chat.kind === "environment" && sameId(chat.environment?.id, environmentId)) ?? null;
}

export interface ShareTargetSources {
  environmentChat: Chat | null;
  members: readonly EnvironmentMember[];
  enterpriseMembers: readonly EnterpriseMember[];
  isPrivate: boolean;
  selfId: number | null | undefined;
}

const personName = (user: MemberUser) => user.name || user.email || "—";

export function shareTargets({ environmentChat, members, enterpriseMembers, isPrivate, selfId }: ShareTargetSources): ShareTarget[] {
  const people = environmentPeople(members, enterpriseMembers, isPrivate)
    .filter((user) => user.id !== selfId)
    .map((user): ShareTarget => ({ key: `user:${user.id}`, kind: "person", name: personName(user), user }))
    .sort((a, b) => byName.compare(a.name, b.name));
  if (!environmentChat) return people;
  return [{ key: `chat:${environmentChat.id}`, kind: "chat", name: environmentChat.name ?? "", chat: environmentChat }, ...people];
}

/** Targets whose name or e-mail holds the search text, case and accents ignored. */
export function filterShareTargets(targets: readonly ShareTarget[], search: string): ShareTarget[] {
  const needle = folded(search.trim());
  if (needle === "") return [...targets];
  return targets.filter((target) => folded(target.name).includes(needle) || (target.kind === "person" && folded(target.user.email ?? "").includes(needle)));
}

function folded(text: string): string {
  return text.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

/** The message: the note, when there is one, then the link on its own line. */
export function shareMessageText(note: string, link: string): string {
  const text = note.trim();
  return text === "" ? link : `${text}\n${link}`;
}
