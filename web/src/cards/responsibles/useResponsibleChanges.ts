// Adding, removing and re-roling a card's responsibles from its picker (the panel row) or
// its button (subtask rows, checklist items, board cards): shown at once in the control,
// in every card cache, in the subtask lists and in the offline store, queued with its local
// change and taken back by the queue on failure (a role change is sent directly and takes
// itself back). The
// plan's `task_assignees` limit is checked before anything changes; a card still being
// created keeps its changes in the holding area until it exists.

import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { planLimitDialog } from "../../core/planLimitDialog";
import { queryKeys } from "../../core/query/queryKeys";
import { forbiddenToast } from "../../kit/forbiddenToast";
import { useStateFollowing } from "../../kit/hooks/useStateFollowing";
import { toast } from "../../kit/toast";
import { enqueueCardField, queueCardField } from "../data/cardActions";
import {
  cancelCardQueries,
  findCachedCard,
  invalidateCardScopes,
  patchCardEverywhere,
  QUERY_SCOPES,
  type CardTarget,
  type CardUpdate,
  type Fields,
} from "../cardCache";
import { patchCardLocally, restoreCardLocally } from "../data/localCardWrites";
import type { LocalChange, PreviousState } from "../../offline/queuedWrite";
import { holdCardAction } from "../data/pendingOptimisticCardActions";
import { usePlanLimit } from "../../settings/planDetail";
import { isTemporaryCardId } from "../cardIdentifiers";
import { setResponsibleRole } from "../cardPeopleApi";
import type { CardResponsible } from "../cardRecords";
import { findSubtaskRow, patchSubtaskRows } from "../subtaskRows";
import type { ResponsibleCandidate } from "./responsibleCandidates";
import { isAssigned, responsibleEntry, withoutResponsible, withResponsible, withRole } from "./responsibleEntries";

/** The picker of the panel, or the compact button of rows and board cards. */
export type ResponsibleSurface = "panel" | "button";

export interface ResponsibleCard {
  id: number | string;
  uuid?: string;
  responsable?: CardResponsible[];
}

export interface ResponsibleChangeOptions {
  surface: ResponsibleSurface;
  environmentId?: number | null;
  /** The button leaves the card scopes as they are when false. */
  refresh?: boolean;
}

/** A responsible change held for a card still being created. */
export type HeldResponsible = {
  kind: "responsible";
  userId: number;
  action: "add" | "remove";
  role?: string;
};

const SUBTASK_LISTS = [queryKeys.subtask()];

/** The card as the caches show it before a change: the open detail's, else a board's. */
function cachedCard(client: QueryClient, target: CardTarget): Fields | null {
  return findCachedCard(client, "cardDataV2", target) ?? findCachedCard(client, "environment-board", target) ?? findCachedCard(client, "pipeline-cards-by-column", target) ?? null;
}

const responsiblesOf = (card: Fields | null | undefined): CardResponsible[] | undefined =>
  Array.isArray(card?.responsable) ? (card.responsable as CardResponsible[]) : undefined;

/** What a queued change found before it: the cached lists, the stored row and the card. */
interface ResponsiblesBefore {
  cached: CardResponsible[];
  row: CardResponsible[];
  stored: Fields | null;
  previous: PreviousState;
}

export function useResponsibleChanges(card: ResponsibleCard, { surface, environmentId, refresh = true }: ResponsibleChangeOptions) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const { limit } = usePlanLimit("task_assignees");
  const [shown, setShown] = useStateFollowing<CardResponsible[]>(card.responsable, () => card.responsable ?? []);
  const target: CardTarget = { cardId: card.id, cardUuid: card.uuid };
  const temporary = isTemporaryCardId(card.id);

  const showInControl = (update: CardUpdate) => setShown((list) => (update({ responsable: list }).responsable as CardResponsible[]) ?? []);

  function showInCaches(update: CardUpdate): void {
    patchCardEverywhere(client, target, update);
    patchSubtaskRows(client, target, update);
  }

  /** The responsible lists the caches hold before a change: the card's, and its subtask row's. */
  function listsBefore(fallback: CardResponsible[]): Pick<ResponsiblesBefore, "cached" | "row"> {
    const cached = responsiblesOf(cachedCard(client, target)) ?? fallback;
    return { cached, row: responsiblesOf(findSubtaskRow(client, target)) ?? cached };
  }

  /** The lists back as they were, patched (so the stored detail follows) rather than restored from a snapshot. */
  function putBack({ cached, row }: Pick<ResponsiblesBefore, "cached" | "row">): void {
    patchCardEverywhere(client, target, (entry) => ({ ...entry, responsable: cached }));
    patchSubtaskRows(client, target, (entry) => ({ ...entry, responsable: row }));
  }

  /** Applies the update everywhere; answers how to take it back (a change not queued takes itself back). */
  async function show(update: CardUpdate): Promise<() => void> {
    const shownBefore = shown;
    const lists = listsBefore(shownBefore);
    await cancelCardQueries(client, SUBTASK_LISTS);
    showInControl(update);
    showInCaches(update);
    return () => {
      setShown(shownBefore);
      putBack(lists);
    };
  }

  /**
   * The change as the queue's local change: the stored row read and patched before any cached
   * copy (the detail's is mirrored into the store), then every cached copy and the subtask
   * rows patched; the card before it kept as the action's previous state. `undo` puts the row
   * and the lists shown before back. The control shows the change at once, before its write.
   */
  function localResponsibles(update: CardUpdate): LocalChange {
    const shownBefore = shown;
    showInControl(update);
    let before: ResponsiblesBefore | null = null;
    return {
      write: async () => {
        const cached = cachedCard(client, target);
        const lists = listsBefore(shownBefore);
        const next = update({ responsable: lists.cached }).responsable;
        const stored = await patchCardLocally(typeof card.id === "number" ? card.id : undefined, { responsable: next }, card.uuid);
        before = { ...lists, stored, previous: stored ?? (cached ? { ...cached } : null) };
        await cancelCardQueries(client, SUBTASK_LISTS);
        showInCaches(update);
        return before.previous;
      },
      undo: async () => {
        setShown(shownBefore);
        if (!before) return;
        if (before.stored) await restoreCardLocally(before.stored);
        putBack(before);
      },
    };
  }

  function refreshAfter(removal: boolean): void {
    if (surface === "panel") {
      for (const queryKey of [["recurrent-cards"], QUERY_SCOPES.inbox, queryKeys.environmentCards(environmentId ?? undefined)]) void client.invalidateQueries({ queryKey });
    } else if (refresh) {
      void invalidateCardScopes(client, removal ? [["recurrent-cards"]] : [], { refetchType: "none" });
    }
  }

  async function run(update: CardUpdate, held: HeldResponsible, texts: { success: string; failure: string }): Promise<void> {
    if (temporary) {
      await show(update);
      holdCardAction(String(card.id), held);
      return;
    }
    try {
      const payload =
        held.action === "add"
          ? { op: "responsable-add", cardId: card.id, userId: held.userId, enterpriseId: String(enterpriseId ?? ""), ...(held.role ? { role: held.role } : {}) }
          : { op: "responsable-remove", cardId: card.id, userId: held.userId };
      await (await queueCardField(payload, localResponsibles(update))).outcome;
      toast.success(texts.success);
    } catch (error) {
      if (!forbiddenToast(error)) toast.error(texts.failure);
    } finally {
      refreshAfter(held.action === "remove");
    }
  }

  async function add(candidate: ResponsibleCandidate, role?: string): Promise<void> {
    if (isAssigned(shown, candidate.id)) {
      toast.error(t("responsible_is_already_allocated", "O responsável já está alocado a tarefa."));
      return;
    }
    if (limit !== null && shown.length >= limit) {
      planLimitDialog.open({
        message: t("task_assignees_limit_reached", "Limite de responsáveis atingido neste plano ({{limit}} por tarefa)", { limit }),
        errors: [{ type: "limit", key: "task_assignees", usage: shown.length, limit, new: 1 }],
      });
      return;
    }
    await run(withResponsible(responsibleEntry(candidate, role)), { kind: "responsible", userId: candidate.id, action: "add", ...(role ? { role } : {}) }, {
      success: t("responsible_allocated_successfully", "Responsável alocado a tarefa com sucesso!"),
      failure:
        surface === "panel"
          ? t("unable_to_add_person_responsible", "Não foi possível adicionar o responsável")
          : t("error_allocating_responsible_task", "Erro ao alocar responsável na tarefa."),
    });
  }

  async function remove(userId: number): Promise<void> {
    await run(withoutResponsible(userId), { kind: "responsible", userId, action: "remove" }, {
      success: t("responsible_successfully_removed", "Responsável removido com sucesso"),
      failure: t("error_removing_responsible", "Erro ao remover responsável."),
    });
  }

  async function changeRole(userId: number, role: string): Promise<void> {
    const takeBack = await show(withRole(userId, role));
    try {
      await setResponsibleRole(card.id, userId, role);
      toast.success(t("role_updated_successfully", "Cargo atualizado"));
    } catch (error) {
      takeBack();
      if (!forbiddenToast(error)) toast.error(t("error_updating_role", "Não foi possível atualizar o cargo"));
    }
  }

  return { responsibles: shown, add, remove, changeRole };
}

/** Queues a responsible change held while the card was being created, for its server id or its queued uuid; answers once it is stored. */
export function queueHeldResponsible(cardId: number | string, enterpriseId: number | string, held: HeldResponsible) {
  return enqueueCardField(
    held.action === "add"
      ? { op: "responsable-add", cardId, userId: held.userId, enterpriseId: String(enterpriseId), ...(held.role ? { role: held.role } : {}) }
      : { op: "responsable-remove", cardId, userId: held.userId },
  );
}
