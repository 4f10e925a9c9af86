// Texts of the recovery steps: the days left to recover, the request date, the code errors.

import { format, isValid, parseISO } from "date-fns";

/** The first whole number in the server's message (decimals ignored), or null. */
export function daysLeftIn(message: string | null | undefined): number | null {
  const found = /\d+/.exec(message ?? "");
  return found ? Number(found[0]) : null;
}

export interface DeadlineText {
  key: "recovery_days" | "recovery_day";
  days: number;
}

/** The deadline line: plural for more than one day, singular otherwise, or the message as it came. */
export function deadlineText(message: string | null | undefined): DeadlineText | string {
  const days = daysLeftIn(message);
  if (days === null) return message ?? "";
  return { key: days > 1 ? "recovery_days" : "recovery_day", days };
}

/** When the deletion was asked for, as 05/03/2025 às 14:07 in local time; "-" when unknown. */
export function requestedAtText(deletedAt: string | null | undefined): string {
  if (!deletedAt) return "-";
  const date = parseISO(deletedAt);
  return isValid(date) ? format(date, "dd/MM/yyyy 'às' HH:mm") : "-";
}

export type CodeProblem = "invalid" | "expired" | "generic";

/** The problem a refused code check shows. */
export function validationProblem(status: number): CodeProblem {
  if (status === 410) return "expired";
  if (status === 403) return "invalid";
  return "generic";
}

/** The problem a refused recovery shows. */
export function recoveryProblem(status: number): CodeProblem {
  if (status === 400) return "invalid";
  if (status === 410) return "expired";
  return "generic";
}
