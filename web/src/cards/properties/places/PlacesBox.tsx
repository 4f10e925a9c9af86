// The card's places as pills: in "environment" mode its origin place, in "share" mode the
// others with the way to share it further. A pill shows the environment's icon (its name
// in a tooltip) and the column; editors change the column, move the card from the origin
// pill's icon, and take a share away with its "×".

import { useQuery } from "@tanstack/react-query";
import { Plus, X } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useEnvironmentContext } from "../../../core/currentEnvironment/environmentContext";
import { EnvironmentIcon } from "../../../environments/environmentFolders";
import { DropdownMenu, DropdownMenuCheckboxItem, DropdownMenuContent, DropdownMenuTrigger } from "../../../kit/ui/dropdown-menu";
import { Spinner } from "../../../kit/ui/spinner";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../../kit/ui/tooltip";
import { originEnvironmentId, placeEnvironmentId } from "../../cardPlaces";
import type { Card, CardEnvironmentRef, CardPivot } from "../../cardRecords";
import { MoveCard } from "../../move/MoveCard";
import { PlacePicker, type PlaceChoice } from "../../move/PlacePicker";
import { boxPlaces, isRealPlace, originPlace, placesOfMode, type PlacesMode } from "./boxPlaces";
import { sharingQuery, type SharingEnvironment } from "./placeQueries";
import { usePlaceChanges } from "./usePlaceChanges";

export const OFFLINE_NO_ENVIRONMENT = "Nenhum ambiente disponível offline ainda — abra-o com internet uma vez pra poder compartilhar sem conexão depois.";

export interface PlacesBoxProps {
  card: Card;
  mode: PlacesMode;
  /** The detail's environment: the stand-in place of a card without pivots. */
  environment: CardEnvironmentRef | null | undefined;
  editable: boolean;
}

const isOnline = () => typeof navigator === "undefined" || navigator.onLine;

interface PillProps {
  place: CardPivot;
  sharing: ReadonlyMap<number, SharingEnvironment> | undefined;
  editable: boolean;
  busy: boolean;
  onColumn: (column: { id: number; name?: string }) => void;
  onIcon?: () => void;
  onRemove?: () => void;
}

function PlacePill({ place, sharing, editable, busy, onColumn, onIcon, onRemove }: PillProps) {
  const { t } = useTranslation();
  const environmentId = placeEnvironmentId(place) ?? 0;
  const known = sharing?.get(environmentId);
  const environment = { id: environmentId, name: place.environment?.name ?? known?.name ?? "", photo: place.environment?.photo ?? known?.photo, color: place.environment?.color ?? known?.color };
  const columns = known?.pipelines ?? [];
  const columnName = place.column?.name ?? columns.find((column) => column.id === place.pipeline_id)?.name ?? "—";
  const icon = <EnvironmentIcon environment={environment} size="xs" />;

  return (
    <span data-slot="place-pill" data-place-id={place.id} data-busy={busy || undefined} className="inline-flex max-w-full items-center gap-1 rounded-full border bg-muted/40 py-0.5 pr-1 pl-2 text-xs">
      <Tooltip>
        <TooltipTrigger asChild>
          {onIcon ? (
            <button type="button" aria-label={`${t("move_task", "Mover tarefa")}: ${environment.name}`} disabled={busy} onClick={onIcon} className="inline-flex">
              {icon}
            </button>
          ) : (
            <span className="inline-flex" aria-label={environment.name}>
              {icon}
            </span>
          )}
        </TooltipTrigger>
        <TooltipContent>{environment.name}</TooltipContent>
      </Tooltip>
      {editable && columns.length > 0 ? (
        <DropdownMenu>
          <DropdownMenuTrigger asChild disabled={busy}>
            <button type="button" data-slot="place-column" className="truncate rounded px-1 hover:bg-muted">
              {columnName}
            </button>
          </DropdownMenuTrigger>
          <DropdownMenuContent align="start">
            {columns.map((column) => (
              <DropdownMenuCheckboxItem key={column.id} checked={column.id === place.pipeline_id} onSelect={() => !busy && onColumn(column)}>
                {column.name}
              </DropdownMenuCheckboxItem>
            ))}
          </DropdownMenuContent>
        </DropdownMenu>
      ) : (
        <span data-slot="place-column" className="truncate px-1">
          {columnName}
        </span>
      )}
      {busy && <Spinner className="size-3" />}
      {onRemove && !busy && (
        <button type="button" aria-label={`${t("remove_share", "Remover compartilhamento")}: ${environment.name}`} onClick={onRemove} className="rounded-full p-0.5 hover:bg-muted">
          <X className="size-3" aria-hidden />
        </button>
      )}
    </span>
  );
}

export function PlacesBox({ card, mode, environment, editable }: PlacesBoxProps) {
  const { t } = useTranslation();
  const { environment: current } = useEnvironmentContext();
  const [moving, setMoving] = useState(false);
  const sharing = useQuery(sharingQuery()).data;
  const originId = originEnvironmentId(card) ?? environment?.id;
  const places = boxPlaces(card, environment);
  const origin = originPlace(places, originId);
  const shown = placesOfMode(card, places, origin, mode);
  const changes = usePlaceChanges(card, originId, sharing);
  const heldIds = places.flatMap((place) => placeEnvironmentId(place) ?? []);
  const excluded = card.parent_card_id ? heldIds.filter((id) => id !== originId) : heldIds;
  const online = isOnline();
  const offered = (candidate: { id: number }) => !excluded.includes(candidate.id) && (online || (sharing?.get(candidate.id)?.pipelines.length ?? 0) > 0);
  const noneOffline = !online && ![...(sharing?.values() ?? [])].some((known) => known.pipelines.length > 0 && !excluded.includes(known.id));

  const share = (choice: PlaceChoice) => {
    if (choice.kind === "environment") void changes.shareToEnvironment(choice.environment.id);
    else void changes.shareToTask(choice.card, current?.id ?? originId);
  };

  return (
    <div data-slot="places-box" data-mode={mode} className="flex flex-wrap items-center gap-1.5">
      {shown.map((place) => (
        <PlacePill
          key={place.id ?? placeEnvironmentId(place)}
          place={place}
          sharing={sharing}
          editable={editable}
          busy={changes.busy === `place-${place.id}`}
          onColumn={(column) => void changes.changeColumn(place, column)}
          onIcon={mode === "environment" && editable && isRealPlace(place) ? () => setMoving(true) : undefined}
          onRemove={mode === "share" && editable && isRealPlace(place) ? () => void changes.removeShare(place) : undefined}
        />
      ))}
      {mode === "share" && editable && (
        <PlacePicker
          value={null}
          onChange={share}
          excludedCardIds={[card.id]}
          offersEnvironment={offered}
          searchPlaceholder={t("search_environment_or_task", "Buscar ambiente ou tarefa...")}
          emptyText={noneOffline ? OFFLINE_NO_ENVIRONMENT : t("no_results", "Nenhum resultado.")}
          disabled={changes.busy === "share"}
          trigger={
            <button type="button" data-slot="share-button" aria-label={t("share_elsewhere", "Compartilhar em outro ambiente ou tarefa")} className="inline-flex items-center gap-1 rounded-full border border-dashed px-2 py-0.5 text-xs text-muted-foreground hover:text-foreground">
              {changes.busy === "share" ? <Spinner className="size-3" /> : <Plus className="size-3" aria-hidden />}
              {t("share_card", "Compartilhar")}
            </button>
          }
        />
      )}
      {mode === "environment" && editable && <MoveCard isOpen={moving} setIsOpen={setMoving} task={card} />}
    </div>
  );
}
