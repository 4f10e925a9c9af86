// One card entry of a kanban column: its title under a short bar in the column colour.
// Clicking the face opens the task in details and puts it in the address.

import { memo } from "react";
import { useTranslation } from "react-i18next";
import type { BoardEntry } from "../boardEntries";
import { entrySignature } from "../boardEntries";
import { useOpenCard } from "./useOpenCard";

export interface CardFaceProps {
  entry: BoardEntry;
  columnColor: string | null | undefined;
}

const NO_COLUMN_COLOUR = "#9ca3af";

function CardFace({ entry, columnColor }: CardFaceProps) {
  const { t } = useTranslation();
  const openCard = useOpenCard();
  const card = entry.card;
  const title = typeof card.title === "string" && card.title.trim() !== "" ? card.title : t("untitled_task", "Tarefa sem título");
  return (
    <article
      data-slot="card-face"
      data-card-id={String(card.id)}
      className="group relative flex cursor-pointer flex-col gap-2 rounded-xl border bg-card p-3 text-card-foreground shadow-xs hover:border-primary/40"
      onClick={() => openCard(card)}
    >
      <div className="flex items-start gap-2">
        <span aria-hidden className="mt-1 h-3.5 w-1 shrink-0 rounded-full" style={{ backgroundColor: columnColor || NO_COLUMN_COLOUR }} />
        <h3 className="line-clamp-2 text-sm font-medium break-words">{title}</h3>
      </div>
    </article>
  );
}

/** Whether a face would show the same: its other props equal and every shown field of its entry. */
export const faceShowsSame = (before: CardFaceProps, after: CardFaceProps): boolean =>
  before.columnColor === after.columnColor && (before.entry === after.entry || entrySignature(before.entry) === entrySignature(after.entry));

/** A face is drawn again only when what it shows changed. */
export const KanbanCardFace = memo(CardFace, faceShowsSame);
