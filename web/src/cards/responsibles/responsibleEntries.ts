// A card's responsibles as the caches hold them (`responsable`): the entry an added user
// becomes, and the card with a user added, removed or given a role.

import { responsibleUserId, type CardResponsible } from "../cardRecords";
import type { ResponsibleCandidate } from "./responsibleCandidates";

type CardFields = Record<string, unknown>;

export const DEFAULT_RESPONSIBLE_COLOUR = "#6b7280";

export function responsibleEntry(candidate: ResponsibleCandidate, role?: string | null): CardResponsible {
  return {
    id: candidate.id,
    user_id: candidate.id,
    user: { id: candidate.id, name: candidate.name, color: candidate.color ?? DEFAULT_RESPONSIBLE_COLOUR, letter: candidate.letter ?? null, profile_photo_path: candidate.photo ?? null },
    ...(role ? { role } : {}),
  };
}

export const responsiblesOf = (card: CardFields): CardResponsible[] => (Array.isArray(card.responsable) ? (card.responsable as CardResponsible[]) : []);

export const isAssigned = (list: readonly CardResponsible[], userId: number) => list.some((entry) => responsibleUserId(entry) === userId);

export const withResponsible = (entry: CardResponsible) => (card: CardFields): CardFields =>
  isAssigned(responsiblesOf(card), responsibleUserId(entry) as number) ? card : { ...card, responsable: [...responsiblesOf(card), entry] };

export const withoutResponsible = (userId: number) => (card: CardFields): CardFields => ({
  ...card,
  responsable: responsiblesOf(card).filter((entry) => responsibleUserId(entry) !== userId),
});

export const withRole = (userId: number, role: string) => (card: CardFields): CardFields => ({
  ...card,
  responsable: responsiblesOf(card).map((entry) => (responsibleUserId(entry) === userId ? { ...entry, role } : entry)),
});
