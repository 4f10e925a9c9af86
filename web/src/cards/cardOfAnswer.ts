// The card a server answer carries: a write answers {card: {...}, ...} or the card itself.

import { isRecord } from "../kit/isRecord";

/** The answer's nested card, or null when it carries none. */
export function answeredCard(answer: unknown): Record<string, unknown> | null {
  return isRecord(answer) && isRecord(answer.card) ? answer.card : null;
}

/** The answer's nested card, else the answer itself. */
export const cardOfAnswer = (answer: unknown): unknown => answeredCard(answer) ?? answer;
