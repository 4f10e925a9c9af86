// The window events card changes raise, for the board views to follow: names and payloads
// typed in one place.

import type { Card } from "./cardRecords";

export interface CardWindowEvents {
  "card-updated": {
    card_id: number | string;
    title?: string;
    description?: string | null;
    priority?: string | null;
    date?: string | null;
    finished_at?: string | null;
    due_start?: string | null;
    due_end?: string | null;
    annotation?: unknown;
    content?: string | null;
    started_at?: string | null;
    last_annex?: unknown;
    subtasks_count?: number;
    checklist_subtasks_count?: number;
    notes_count?: number;
    comments_count?: number;
    attachments_count?: number;
    inputs?: unknown[];
    /** Changed custom-field values, merged one by one into the shown list. */
    partial_inputs?: unknown[];
    responsable?: Card["responsable"];
    label_cards_active?: Card["label_cards_active"];
  };
  "card-deleted": { card_id: number | string; pipeline_id: number | string | null | undefined };
  /** A card another user created; `position` 0 puts it first, null last. */
  "card-created-remote": { pipeline_id: number | string; position: 0 | null; card: Record<string, unknown> };
  "card-moved-remote": {
    card_id: number | string;
    old_pipeline_id: number | string | null;
    new_pipeline_id: number | string;
    position: number | null;
    card: Record<string, unknown> | null;
  };
  "card-deleted-failed": { card: Partial<Card>; pipeline_id: number | string | null | undefined };
  "card-moved-environment": { cardId: string; fromPipelineId: string | null; toPipelineId: string };
}

export type CardWindowEventName = keyof CardWindowEvents;

export function dispatchCardEvent<Name extends CardWindowEventName>(name: Name, detail: CardWindowEvents[Name]): void {
  window.dispatchEvent(new CustomEvent(name, { detail }));
}

/** Listens until the returned function is called. */
export function onCardEvent<Name extends CardWindowEventName>(name: Name, listener: (detail: CardWindowEvents[Name]) => void): () => void {
  const handle = (event: Event) => listener((event as CustomEvent<CardWindowEvents[Name]>).detail);
  window.addEventListener(name, handle);
  return () => window.removeEventListener(name, handle);
}
