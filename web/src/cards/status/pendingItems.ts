// The refusal of a status change while the card still has open subtasks or checklist
// items: told by the answer's body (`error` "pending_items"), whatever its status.

import { isRecord } from "../../kit/isRecord";

export interface PendingItem {
  id: number | string;
  title: string;
  /** Nesting level below the card. */
  depth: number;
  priority: string | null;
  responsibles: { name: string }[];
}

export interface PendingPage {
  data: PendingItem[];
  total: number;
  page: number;
  per_page: number;
  has_more: boolean;
}

export interface PendingItems {
  subtasks: PendingPage;
  checklists: PendingPage;
}


const numberOr = (value: unknown, fallback: number) => (typeof value === "number" && Number.isFinite(value) ? value : fallback);

function itemOf(value: unknown): PendingItem | null {
  if (!isRecord(value) || (typeof value.id !== "number" && typeof value.id !== "string")) return null;
  const responsibles = Array.isArray(value.responsibles) ? value.responsibles : [];
  return {
    id: value.id,
    title: typeof value.title === "string" ? value.title : "",
    depth: numberOr(value.depth, 0),
    priority: typeof value.priority === "string" ? value.priority : null,
    responsibles: responsibles.flatMap((person) => (isRecord(person) && typeof person.name === "string" ? [{ name: person.name }] : [])),
  };
}

/** A page of the refusal; an absent one is empty. */
export function pendingPageOf(value: unknown): PendingPage {
  const page = isRecord(value) ? value : {};
  const data = Array.isArray(page.data) ? page.data.flatMap((item) => itemOf(item) ?? []) : [];
  return {
    data,
    total: numberOr(page.total, data.length),
    page: numberOr(page.page, 1),
    per_page: numberOr(page.per_page, 20),
    has_more: page.has_more === true,
  };
}

function answerBody(error: unknown): unknown {
  if (!isRecord(error)) return undefined;
  return isRecord(error.response) ? error.response.data : undefined;
}

/** The open items a refused status change names; null for any other failure. */
export function pendingItemsOf(error: unknown): PendingItems | null {
  const body = answerBody(error);
  if (!isRecord(body) || body.error !== "pending_items") return null;
  const pending = isRecord(body.pending) ? body.pending : {};
  return { subtasks: pendingPageOf(pending.subtasks), checklists: pendingPageOf(pending.checklists) };
}
