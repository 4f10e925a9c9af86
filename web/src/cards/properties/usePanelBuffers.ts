// The edit buffers of the panel's boxes. They follow the card, except the box that has the
// focus: a refetch while the user types never overwrites what is typed. `revision` moves
// whenever the phone buffer is set from outside: the phone box keeps its own text.

import { useState } from "react";
import type { Card } from "../cardRecords";
import { cardBuffers, type PanelBuffers } from "./panelFields";

export type TextField = "name" | "email" | "phone" | "description";
type Field = Exclude<keyof PanelBuffers, "cardId">;

const FIELDS: readonly Field[] = ["name", "email", "phone", "description", "priority"];

export function usePanelBuffers(card: Card) {
  const source = cardBuffers(card);
  const [buffers, setBuffers] = useState(source);
  const [synced, setSynced] = useState(source);
  const [focused, setFocused] = useState<TextField | null>(null);
  const [revision, setRevision] = useState(0);

  const changed = FIELDS.filter((field) => synced[field] !== source[field]);
  if (synced.cardId !== source.cardId) {
    setSynced(source);
    setBuffers(source);
    setFocused(null);
    setRevision((value) => value + 1);
  } else if (changed.length > 0) {
    const followed = changed.filter((field) => field !== focused);
    setSynced(source);
    if (followed.length > 0) {
      setBuffers((current) => ({ ...current, ...Object.fromEntries(followed.map((field) => [field, source[field]])) }));
      if (followed.includes("phone")) setRevision((value) => value + 1);
    }
  }

  return {
    buffers,
    revision,
    set: (field: Field, value: string) => setBuffers((current) => ({ ...current, [field]: value })),
    focus: (field: TextField) => setFocused(field),
    blur: () => setFocused(null),
    /** Every box back to the card as it was. */
    reset: (before: Card) => {
      setBuffers(cardBuffers(before));
      setRevision((value) => value + 1);
    },
  };
}
