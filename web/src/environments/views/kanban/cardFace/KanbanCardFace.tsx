// One card entry of a kanban column, top to bottom: its cover, links, title, status,
// description, dates, custom-field values, priority, tags, and the tab shortcuts. Clicking
// the face opens the task; users with edit get its menus. The responsible and due-date
// controls stay out of sight until the pointer is over a card that has none. The face's
// menus, popovers and tooltips mount when it is first pointed at or focused.

import { memo, useState } from "react";
import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { DateModalButton, FinishTaskButton, ResponsibleButton } from "../../../../cards/cardOperations";
import type { Card } from "../../../../cards/cardRecords";
import { isPrivateTask } from "../../../../cards/privateTaskPermission";
import { Badge } from "../../../../kit/Badge";
import { cn } from "../../../../kit/cn";
import { LiveControlsContext, useIntentToGoLive } from "../../../../kit/hooks/liveOnIntent";
import { priorityColours } from "../../../../kit/colour/palette";
import { entrySignature, type BoardEntry } from "../../../board/boardEntries";
import { useFaceShared } from "./faceContext";
import { FaceFields } from "./FaceFields";
import { FaceLinks } from "./FaceLinks";
import { FaceMenus } from "./FaceMenus";
import { FaceShortcuts } from "./FaceShortcuts";
import { FACE_ELEMENTS, faceFields, facePriority, formatStamp, homeEnvironmentId, isElementVisible } from "./faceRules";

export interface CardFaceProps {
  entry: BoardEntry;
  columnColor: string | null | undefined;
}

const NO_COLUMN_COLOUR = "#9ca3af";
const MAX_TAGS = 3;
const UNTIL_HOVER = "opacity-0 group-hover:opacity-100 focus-within:opacity-100";

type Tag = { label_card?: { id?: number; name?: string; color?: string | null } | null };

function tagsOf(card: Card): Tag[] {
  const list = (card.label_cards_active ?? (card.label_cards as Tag[] | undefined) ?? []) as Tag[];
  return list.filter((tag) => tag.label_card !== null && tag.label_card !== undefined);
}

function Cover({ url }: { url: string }) {
  const [failed, setFailed] = useState(false);
  if (failed) return null;
  return <img src={url} alt="" loading="lazy" data-slot="face-cover" onError={() => setFailed(true)} className="-mx-3 -mt-3 mb-1 h-28 w-[calc(100%+1.5rem)] max-w-none rounded-t-xl object-cover" />;
}

function CardFace({ entry, columnColor }: CardFaceProps) {
  const { t } = useTranslation();
  const shared = useFaceShared();
  const { environment, columnVisibility, canEdit, openUuid, openCard } = shared;
  const card = entry.card;
  const visible = (element: (typeof FACE_ELEMENTS)[keyof typeof FACE_ELEMENTS]) => isElementVisible(element, environment, columnVisibility);
  const home = homeEnvironmentId(card, entry.default_environment, environment?.id);
  const title = typeof card.title === "string" && card.title.trim() !== "" ? card.title : t("untitled_task", "Tarefa sem título");
  const cover = typeof (card.last_annex as { url?: unknown } | null | undefined)?.url === "string" ? String((card.last_annex as { url: string }).url) : "";
  const created = visible(FACE_ELEMENTS.created) ? formatStamp(card.created_at) : "";
  const concluded = card.finished_at && visible(FACE_ELEMENTS.conclusion) ? formatStamp(card.finished_at) : "";
  const priorityKey = visible(FACE_ELEMENTS.priority) ? facePriority(card.priority) : null;
  const priority = priorityColours.find((entry) => entry.key === priorityKey);
  const tags = visible(FACE_ELEMENTS.tags) ? tagsOf(card).slice(0, MAX_TAGS).filter((tag) => tag.label_card?.color) : [];
  const description = visible(FACE_ELEMENTS.description) && typeof card.description === "string" ? card.description.trim() : "";
  const fields = faceFields(card.inputs, columnVisibility);
  const { live, handlers: intent } = useIntentToGoLive();

  return (
    <LiveControlsContext.Provider value={live}>
    <FaceMenus entry={entry} title={title} intent={intent}>
      <article
        data-slot="card-face"
        data-card-id={String(card.id)}
        data-open={openUuid === card.uuid || undefined}
        className={cn(
          "group relative flex cursor-pointer flex-col gap-2 rounded-xl border bg-card p-3 text-card-foreground shadow-xs hover:border-primary/40",
          openUuid === card.uuid && "border-primary ring-1 ring-primary",
        )}
        onClick={() => openCard(card)}
        {...intent}
      >
        {cover && <Cover url={cover} />}
        <FaceLinks card={card} />
        <div className="flex items-start gap-2 pr-6">
          <span aria-hidden className="mt-1 h-3.5 w-1 shrink-0 rounded-full" style={{ backgroundColor: columnColor || NO_COLUMN_COLOUR }} />
          <h3 className="line-clamp-2 text-sm font-medium break-words">{title}</h3>
        </div>
        <div className="flex" onClick={(event) => event.stopPropagation()}>
          <FinishTaskButton variant="tag" item_id={card.id} item_uuid={card.uuid} status={card.finished_at ?? null} statusProgress={card.started_at ?? null} disabled={!canEdit} card={card} isPageKanban />
        </div>
        {description && <p className="line-clamp-4 text-xs whitespace-pre-line text-muted-foreground">{description}</p>}
        {(created || concluded) && (
          <div className="flex flex-wrap gap-x-3 text-[11px] text-muted-foreground">
            {created && <span data-testid="created-at">{created}</span>}
            {concluded && <span data-testid="concluded-at">{concluded}</span>}
          </div>
        )}
        <FaceFields fields={fields} environmentId={home} cardId={card.id} />
        {(priority || tags.length > 0) && (
          <div className="flex flex-wrap gap-1">
            {priority && <Badge name={t(priority.key, priority.name)} color={priority.colour} />}
            {tags.map((tag) => (
              <Badge key={tag.label_card?.id ?? tag.label_card?.name} name={tag.label_card?.name ?? ""} color={tag.label_card?.color ?? NO_COLUMN_COLOUR} />
            ))}
          </div>
        )}
        <div className="flex items-center gap-2">
          {visible(FACE_ELEMENTS.responsibles) && (
            <span className={cn("inline-flex", !card.responsable?.length && UNTIL_HOVER)}>
              <ResponsibleButton card={card} environmentId={home ?? null} isPrivate={isPrivateTask(card)} editable={canEdit} />
            </span>
          )}
          {visible(FACE_ELEMENTS.dueDate) && (
            <span className={cn("inline-flex", !card.due_start && UNTIL_HOVER)}>
              <DateModalButton cardId={card.id} date={card.due_start} endDate={card.due_end} disabled={!canEdit} overdueFromBackend={card.is_overdue as boolean | null | undefined} />
            </span>
          )}
          <FaceShortcuts card={card} onOpenTab={(tab) => openCard(card, tab)} />
        </div>
      </article>
    </FaceMenus>
    </LiveControlsContext.Provider>
  );
}

/** Whether a face would show the same: its other props equal and every shown field of its entry. */
export const faceShowsSame = (before: CardFaceProps, after: CardFaceProps): boolean =>
  before.columnColor === after.columnColor && (before.entry === after.entry || entrySignature(before.entry) === entrySignature(after.entry));

/** A face is drawn again only when what it shows changed. */
export const KanbanCardFace = memo(CardFace, faceShowsSame);
