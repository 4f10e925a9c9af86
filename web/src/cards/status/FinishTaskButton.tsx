// The status control every view of a card offers: a menu that completes, starts and
// reopens the task, as the status icon alone or as a badge. It is usable when the user
// may edit the card's content (the card given, else its cached detail, else the level in
// the open environment). Clicks never reach the card underneath. Where controls wait for
// intent (board cards) it is the button alone until then.

import { useQueryClient } from "@tanstack/react-query";
import { useState, type ComponentProps, type Dispatch, type SetStateAction } from "react";
import { CircleCheckIcon, CircleDashedIcon, CircleDotIcon, type SinglePathIcon } from "../../kit/icons/singlePathIcons";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { cn } from "../../kit/cn";
import { toast } from "../../kit/toast";
import { DropdownMenu, DropdownMenuCheckboxItem, DropdownMenuContent, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";
import { patchCardEverywhere } from "../cardCache";
import { holdCardAction } from "../data/pendingOptimisticCardActions";
import type { Card } from "../cardRecords";
import { CARD_STATUSES, cardStatus, statusFields, type CardStatus, type StatusChange as StatusKind } from "../cardStatus";
import { useCardDetail } from "../useCardDetail";
import { useCardPermissions } from "../useCardPermissions";
import { PendingItemsDialog } from "./PendingItemsDialog";
import { pendingItemsOf, type PendingItems } from "./pendingItems";
import { useCardStatusMutation, type HandleStatus, type StatusChange, type StatusStamp } from "./useCardStatusMutation";
import { useHasBeenTrue } from "../../kit/hooks/useHasBeenTrue";
import { useLiveControls } from "../../kit/hooks/liveOnIntent";
import { KeepOffCard, stopPropagation } from "../KeepOffCard";

export interface StatusMutationRequest {
  id: number | string;
  previousStatus: StatusStamp;
  previousProgress: StatusStamp;
  nextStatus: StatusStamp;
  nextProgress: StatusStamp;
}

/** `{ ok: false }` ends quietly; anything else counts as done. */
export type StatusMutationAnswer = { ok?: boolean } | null | undefined;

export interface FinishTaskButtonProps {
  /** The card's id, or its temporary id while it is being created. */
  item_id: number | string;
  item_uuid?: string | null;
  /** `finished_at`. */
  status?: string | null;
  /** `started_at`. */
  statusProgress?: string | null;
  setRefreshProgress?: Dispatch<SetStateAction<boolean>>;
  isPageKanban?: boolean;
  handleStatus?: HandleStatus;
  /** The caller performs the change itself; `{ ok: false }` ends quietly. */
  onMutateStatus?: (request: StatusMutationRequest) => Promise<StatusMutationAnswer> | StatusMutationAnswer;
  shouldInvalidate?: boolean;
  variant?: "icon" | "tag";
  tagClassName?: string;
  disabled?: boolean;
  /** The card whose rights decide; its cached detail when not given. */
  card?: Partial<Card> | null;
}

const ORDER: readonly CardStatus[] = ["pending", "in_progress", "completed"];
const ICONS: Readonly<Record<CardStatus, SinglePathIcon>> = { pending: CircleDashedIcon, in_progress: CircleDotIcon, completed: CircleCheckIcon };
const CHANGES: Readonly<Record<CardStatus, StatusKind>> = { pending: "reopen", in_progress: "in_progress", completed: "finish" };
const SUCCESS: Readonly<Record<StatusKind, [string, string]>> = {
  reopen: ["task_reopened_successfully", "Tarefa reaberta com sucesso!"],
  in_progress: ["task_in_progress_successfully", "Tarefa em progresso com sucesso!"],
  finish: ["task_completed_successfully", "Tarefa completada com sucesso"],
};
const LABELS: Readonly<Record<CardStatus, string>> = { pending: "Pendente", in_progress: "Em progresso", completed: "Concluída" };

/** A card still being created: no uuid yet and a temporary id with a fractional part. */
export function isCardBeingCreated(id: number | string, uuid?: string | null): boolean {
  const number = typeof id === "number" ? id : Number(id);
  return !uuid && Number.isFinite(number) && !Number.isInteger(number);
}

type StatusButtonProps = ComponentProps<"button"> & Pick<FinishTaskButtonProps, "variant" | "isPageKanban" | "tagClassName"> & { current: CardStatus };

/** The control's button: the status icon, or the badge with its label; a trigger's properties go under its own. */
function StatusButton({ current, variant = "icon", isPageKanban = false, tagClassName, ...button }: StatusButtonProps) {
  const { t } = useTranslation();
  const Icon = ICONS[current];
  const { colour } = CARD_STATUSES[current];
  const label = t(CARD_STATUSES[current].labelKey, LABELS[current]);
  return (
    <button
      {...button}
      type="button"
      data-slot="finish-task-button"
      data-status={current}
      aria-label={variant === "icon" ? label : undefined}
      className={cn("inline-flex items-center rounded-full outline-none focus-visible:ring-[3px] focus-visible:ring-ring/50 disabled:cursor-default disabled:opacity-60", button.className)}
    >
      {variant === "tag" ? (
        <span
          data-slot="status-tag"
          className={cn("inline-flex items-center gap-1 rounded-full px-2 py-0.5 text-xs font-medium", tagClassName)}
          style={{ color: colour, backgroundColor: `${colour}1f` }}
        >
          <Icon className="size-3.5" aria-hidden />
          {label}
        </span>
      ) : (
        <Icon className={isPageKanban ? "size-4" : "size-5"} style={{ color: colour }} aria-hidden />
      )}
    </button>
  );
}

/** Whether the user may change the status: the card given decides, else its cached detail. */
function useStatusUsable({ item_uuid, card, disabled = false }: FinishTaskButtonProps): boolean {
  const cached = useCardDetail(card ? null : item_uuid, { enabled: false }).data?.card;
  const { canEditContent } = useCardPermissions(card ?? (cached?.uuid === item_uuid ? cached : null));
  return canEditContent && !disabled;
}

/** Before intent: the button as the live control draws it, closed. */
function StatusLook(props: FinishTaskButtonProps) {
  // A card given decides alone: no watch on its cached detail (a board draws hundreds of looks).
  return props.card ? <CardStatusLook {...props} card={props.card} /> : <CachedStatusLook {...props} />;
}

function CachedStatusLook(props: FinishTaskButtonProps) {
  return <StatusLookButton props={props} usable={useStatusUsable(props)} />;
}

function CardStatusLook(props: FinishTaskButtonProps & { card: NonNullable<FinishTaskButtonProps["card"]> }) {
  const { canEditContent } = useCardPermissions(props.card);
  return <StatusLookButton props={props} usable={canEditContent && !props.disabled} />;
}

function StatusLookButton({ props, usable }: { props: FinishTaskButtonProps; usable: boolean }) {
  const { status = null, statusProgress = null, variant, isPageKanban, tagClassName } = props;
  return <StatusButton current={cardStatus({ finished_at: status, started_at: statusProgress })} variant={variant} isPageKanban={isPageKanban} tagClassName={tagClassName} disabled={!usable} />;
}

export function FinishTaskButton(props: FinishTaskButtonProps) {
  const live = useLiveControls();
  return (
    <KeepOffCard>
      {live ? <LiveFinishTaskButton {...props} /> : <StatusLook {...props} />}
    </KeepOffCard>
  );
}

function LiveFinishTaskButton(props: FinishTaskButtonProps) {
  const { item_id, item_uuid, status = null, statusProgress = null, setRefreshProgress, isPageKanban, handleStatus, onMutateStatus, shouldInvalidate = true, variant, tagClassName } = props;
  const { t } = useTranslation();
  const client = useQueryClient();
  const usable = useStatusUsable(props);
  const [pending, setPending] = useState<{ items: PendingItems; cardId: number } | null>(null);
  const pendingOnce = useHasBeenTrue(pending !== null);
  const mutation = useCardStatusMutation({
    handleStatus,
    shouldInvalidate,
    setRefreshProgress,
    onPendingItems: (items, change) => setPending({ items, cardId: change.cardId }),
  });

  const current = cardStatus({ finished_at: status, started_at: statusProgress });
  const label = (value: CardStatus) => t(CARD_STATUSES[value].labelKey, LABELS[value]);

  const statusChange = (kind: StatusKind, cardId: number): StatusChange => {
    const fields = statusFields(kind);
    const [key, fallback] = SUCCESS[kind];
    return {
      cardId,
      cardUuid: item_uuid,
      nextStatus: fields.finished_at,
      nextProgress: fields.started_at,
      previousStatus: status,
      previousProgress: statusProgress,
      successMessage: t(key, fallback),
    };
  };

  const byCaller = async (change: StatusChange) => {
    try {
      const answer = await onMutateStatus?.({
        id: item_id,
        previousStatus: change.previousStatus,
        previousProgress: change.previousProgress,
        nextStatus: change.nextStatus,
        nextProgress: change.nextProgress,
      });
      if (answer?.ok === false) return;
      toast.success(change.successMessage);
    } catch (error) {
      const items = pendingItemsOf(error);
      if (items) setPending({ items, cardId: change.cardId });
      else toast.error(t("error_updating_task_status", "Erro ao atualizar status da tarefa."));
    }
  };

  const heldUntilCreated = (change: StatusChange) => {
    const fields = { finished_at: change.nextStatus, started_at: change.nextProgress };
    patchCardEverywhere(client, { cardId: item_id }, (cached) => ({ ...cached, ...fields }));
    handleStatus?.(item_id, change.nextStatus, change.nextProgress);
    holdCardAction(String(item_id), { kind: "status", nextStatus: change.nextStatus, nextProgress: change.nextProgress });
    toast.success(change.successMessage);
  };

  const choose = (next: CardStatus) => {
    if (next === current) return;
    const change = statusChange(CHANGES[next], Number(item_id));
    if (onMutateStatus) void byCaller(change);
    else if (isCardBeingCreated(item_id, item_uuid)) heldUntilCreated(change);
    else mutation.mutate(change);
  };

  return (
    <>
      <DropdownMenu>
        <DropdownMenuTrigger asChild disabled={!usable}>
          <StatusButton current={current} variant={variant} isPageKanban={isPageKanban} tagClassName={tagClassName} />
        </DropdownMenuTrigger>
        <DropdownMenuContent align="start" onClick={stopPropagation}>
          {ORDER.map((value) => {
            const ItemIcon = ICONS[value];
            return (
              <DropdownMenuCheckboxItem key={value} checked={value === current} onSelect={() => choose(value)}>
                <ItemIcon className="size-4" style={{ color: CARD_STATUSES[value].colour }} aria-hidden />
                {label(value)}
              </DropdownMenuCheckboxItem>
            );
          })}
        </DropdownMenuContent>
      </DropdownMenu>
      {pendingOnce && (
        <PendingItemsDialog
          items={pending?.items ?? null}
          cardId={pending?.cardId ?? Number(item_id)}
          cardUuid={item_uuid}
          onClose={() => setPending(null)}
          onConcluded={() => mutation.mutate(statusChange("finish", Number(item_id)))}
        />
      )}
    </>
  );
}
