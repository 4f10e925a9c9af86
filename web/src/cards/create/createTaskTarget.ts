// Where a task being created goes (private, an environment's column, under a task) and the
// rules the create dialog derives from it.

import { format } from "date-fns";
import type { Environment } from "../../core/currentEnvironment/environment";
import { hasTimeOfDay } from "../../kit/dates/dueDate";
import { cardPlaces } from "../cardPlaces";
import type { Card } from "../cardRecords";

/** Where the task goes; the environment (while it is unknown) and the parent task may be still unchosen. */
export type CreateTarget =
  | { kind: "private" }
  | { kind: "environment"; environment: Environment | null; column: ChosenColumn | null }
  | { kind: "task"; card: Card | null };

export interface ChosenColumn {
  id: number;
  name: string | null;
  color: string | null;
}

export const isSubtaskTarget = (target: CreateTarget) => target.kind === "task";

/** A trimmed title, and a target complete enough to create in. */
export function mayCreate(title: string, target: CreateTarget): boolean {
  if (title.trim() === "") return false;
  if (target.kind === "environment") return target.environment !== null && target.column !== null;
  if (target.kind === "task") return target.card !== null;
  return true;
}

/** The environment whose members may be responsibles: none for a private task. */
export function responsibleEnvironmentId(target: CreateTarget, current: number | null): number | null {
  if (target.kind === "private") return null;
  if (target.kind === "environment") return target.environment?.id ?? current;
  return target.card ? parentEnvironmentId(target.card, current) : current;
}

/** The environment a subtask is created in: its parent's first place, else the current one. */
export function parentEnvironmentId(card: Card, current: number | null): number | null {
  const placed = cardPlaces(card)[0]?.environment?.id;
  return typeof placed === "number" ? placed : current;
}

export const dueText = (date: Date | null) => (date ? format(date, "yyyy-MM-dd HH:mm:ss") : null);

/** A private task's date: with its time when it has one, else the day. */
export const privateDateText = (date: Date | null) => (date ? format(date, hasTimeOfDay(date) ? "yyyy-MM-dd HH:mm:ss" : "yyyy-MM-dd") : null);

/** The due button's label: "dd/MM/yyyy" in Portuguese, else "MMM d, yyyy"; " HH:mm" with a time. */
export function dueButtonLabel(date: Date, language: string): string {
  const day = format(date, language.startsWith("pt") ? "dd/MM/yyyy" : "MMM d, yyyy");
  return hasTimeOfDay(date) ? `${day} ${format(date, "HH:mm")}` : day;
}
