// A face's links row: the parent's chip for a subtask, and a bar per place in another
// environment in that place's column colour, with the environment and column as tooltip.

import { useTranslation } from "../../../../kit/hooks/useTranslation";
import type { Card, CardPivot } from "../../../../cards/cardRecords";
import { letterColour } from "../../../../kit/colour/palette";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../../../kit/ui/tooltip";
import { isColourlessColumn, isPicturePhoto } from "../../../records/boardRecords";
import { useFaceShared } from "./faceContext";

const NO_ENVIRONMENT_COLOUR = "#cbd5e1";

export function placeColour(place: CardPivot): string {
  const column = place.column;
  if (!isColourlessColumn(column?.color)) return column?.color as string;
  return letterColour((column?.name?.trim().charAt(0) || "A").toUpperCase());
}

export function otherPlaces(card: Card, selectedEnvironmentId: number | undefined): CardPivot[] {
  return (card.card_pivots ?? []).filter((place) => place.environment && place.environment.id !== selectedEnvironmentId);
}

function EnvironmentMark({ place }: { place: CardPivot }) {
  const environment = place.environment;
  const photo = environment?.photo ?? "";
  if (isPicturePhoto(photo)) return <img src={photo} alt="" className="size-3.5 rounded object-cover" />;
  if (photo) return <span>{photo}</span>;
  return <span className="inline-block size-2.5 rounded-full" style={{ backgroundColor: environment?.color || NO_ENVIRONMENT_COLOUR }} />;
}

export function FaceLinks({ card }: { card: Card }) {
  const { t } = useTranslation();
  const { environment, enterpriseUuid, selectEnvironment } = useFaceShared();
  const parent = card.parent_card ?? (card.parent as Card["parent_card"] | undefined);
  const places = otherPlaces(card, environment?.id);
  if (!card.parent_card_id && (card.card_pivots ?? []).length <= 1) return null;
  return (
    <div data-slot="face-links" className="flex flex-wrap items-center gap-1">
      {card.parent_card_id && parent?.uuid && environment && (
        <a
          href={`/c/${enterpriseUuid}/e/${environment.uuid}/t/${parent.uuid}/k`}
          onClick={(event) => event.stopPropagation()}
          className="max-w-full truncate rounded-full bg-muted px-2 py-0.5 text-[11px] text-muted-foreground hover:text-foreground"
        >
          {parent.title?.trim() || t("untitled_task", "Tarefa sem título")}
        </a>
      )}
      {places.map((place) => (
        <Tooltip key={place.id ?? place.environment?.id}>
          <TooltipTrigger asChild>
            <button
              type="button"
              data-testid="place-bar"
              aria-label={place.environment?.name ?? ""}
              className="h-1.5 w-6 rounded-full"
              style={{ backgroundColor: placeColour(place) }}
              onClick={(event) => {
                event.stopPropagation();
                if (place.environment?.uuid) selectEnvironment(place.environment.uuid);
              }}
            />
          </TooltipTrigger>
          <TooltipContent className="flex items-center gap-1.5">
            <EnvironmentMark place={place} />
            <span>{place.environment?.name}</span>
            {place.column?.name && (
              <>
                <span aria-hidden>→</span>
                <span className="inline-block size-2 rounded-full" style={{ backgroundColor: placeColour(place) }} />
                <span>{place.column.name}</span>
              </>
            )}
          </TooltipContent>
        </Tooltip>
      ))}
    </div>
  );
}
