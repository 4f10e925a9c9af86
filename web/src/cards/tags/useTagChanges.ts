// Assigning, removing and creating a card's tags: each change shows at once in the tag
// editor, in the caches the caller names (the board by default), in the card details, on
// the board (with the "card-updated" event) and in the offline store, is queued
// ("label-add", "label-remove") with its local change, and is taken back by the queue, the
// event raised again, when it fails.

import { useQueryClient, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { queryKeys } from "../../core/query/queryKeys";
import { toast } from "../../kit/toast";
import { forbiddenToast } from "../../kit/forbiddenToast";
import { useStateFollowing } from "../../kit/hooks/useStateFollowing";
import { queueCardField } from "../data/cardActions";
import { cancelCardQueries, findCachedCard, patchCardEverywhere, refreshCardDetail, type CardTarget, type Fields } from "../cardCache";
import { patchCardLocally, restoreCardLocally } from "../data/localCardWrites";
import type { LocalChange, PreviousState } from "../../offline/queuedWrite";
import { createTag } from "../cardPeopleApi";
import type { CardTag } from "../cardRecords";
import { randomLabelColour } from "../labelPalette";
import { labelsCardKey } from "./environmentTags";
import { assignmentFor, assignmentOf, type EnvironmentTag } from "./tagAssignments";
import { isRecord } from "../../kit/isRecord";

/** A cached list of cards: plain cards ("flat") or items holding a `card` ("nested"). */
export interface TagCache {
  queryKey: QueryKey;
  shape: "flat" | "nested";
}

export interface TagCard {
  id: number;
  uuid?: string;
  label_cards_active?: CardTag[];
}

const DEFAULT_CACHES: readonly TagCache[] = [{ queryKey: queryKeys.environmentBoard(), shape: "nested" }];

type TagsUpdate = (list: CardTag[]) => CardTag[];

const tagsOf = (card: Fields): CardTag[] => (Array.isArray(card.label_cards_active) ? (card.label_cards_active as CardTag[]) : []);

function patchList(data: unknown, cache: TagCache, target: CardTarget, update: TagsUpdate): unknown {
  const patchCard = (card: Fields) => (String(card.id) === String(target.cardId) ? { ...card, label_cards_active: update(tagsOf(card)) } : card);
  const patchItems = (items: unknown[]) =>
    items.map((item) => {
      if (!isRecord(item)) return item;
      if (cache.shape === "flat") return patchCard(item);
      return isRecord(item.card) ? { ...item, card: patchCard(item.card) } : item;
    });
  if (Array.isArray(data)) return patchItems(data);
  if (isRecord(data) && Array.isArray(data.data)) return { ...data, data: patchItems(data.data) };
  return data;
}

/** The caller's caches other than the card families, which `patchCardEverywhere` covers. */
function patchCallerCaches(client: QueryClient, caches: readonly TagCache[], target: CardTarget, update: TagsUpdate): void {
  for (const cache of caches) {
    if (cache.queryKey[0] === queryKeys.environmentBoard()[0]) continue;
    client.setQueriesData({ queryKey: cache.queryKey }, (data: unknown) => patchList(data, cache, target, update));
  }
}

/** The card as the caches show it before a change: the open detail's, else a board's. */
function cachedCard(client: QueryClient, target: CardTarget): Fields | null {
  return findCachedCard(client, "cardDataV2", target) ?? findCachedCard(client, "environment-board", target) ?? findCachedCard(client, "pipeline-cards-by-column", target) ?? null;
}

/** What a change found before it: the editor's and the cached card's lists, the stored row and the card. */
interface TagsBefore {
  shown: CardTag[];
  cached: CardTag[];
  stored: Fields | null;
  previous: PreviousState;
}

let temporaryIds = 0;
const temporaryAssignmentId = () => -(Date.now() * 10 + (temporaryIds = (temporaryIds + 1) % 10));

export function useTagChanges(card: TagCard, environmentId: number | null | undefined, caches: readonly TagCache[] = DEFAULT_CACHES) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const [shown, setShown] = useStateFollowing<CardTag[]>(card.label_cards_active, () => card.label_cards_active ?? []);
  const target: CardTarget = { cardId: card.id, cardUuid: card.uuid };
  const cacheKeys = caches.map((cache) => cache.queryKey);

  function showInCaches(update: TagsUpdate): void {
    patchCallerCaches(client, caches, target, update);
    patchCardEverywhere(client, target, (cached) => ({ ...cached, label_cards_active: update(tagsOf(cached)) }));
  }

  function apply(update: TagsUpdate): void {
    setShown(update);
    showInCaches(update);
  }

  /**
   * Stores and shows a change: the stored row read and patched before any cached copy (the
   * detail's is mirrored into the store), then the editor and every cached copy patched.
   * Answers what it found before, or `from`: what was found before a change already shown.
   */
  async function showChange(update: TagsUpdate, from?: TagsBefore): Promise<TagsBefore> {
    const cached = cachedCard(client, target);
    const lists = from ?? { shown, cached: cached ? tagsOf(cached) : shown };
    const stored = await patchCardLocally(card.id, { label_cards_active: update(lists.cached) }, card.uuid);
    await cancelCardQueries(client, cacheKeys);
    apply(update);
    return from ?? { ...lists, stored, previous: stored ?? (cached ? { ...cached } : null) };
  }

  async function takeBack(before: TagsBefore): Promise<void> {
    if (before.stored) await restoreCardLocally(before.stored);
    setShown(before.shown);
    showInCaches(() => before.cached);
  }

  /** The change as the queue's local change, the card before it kept as the action's previous state. */
  function localTags(update: TagsUpdate, from?: TagsBefore): LocalChange {
    let before: TagsBefore | null = null;
    return {
      write: async () => {
        before = await showChange(update, from);
        return before.previous;
      },
      undo: async () => {
        if (before) await takeBack(before);
      },
    };
  }

  /** Queues the change; answers the server's answer, nothing while it waits offline. */
  async function queueTags(payload: Fields, local: LocalChange): Promise<unknown> {
    const outcome = await (await queueCardField({ ...payload, cardId: card.id }, local)).outcome;
    return outcome.status === "confirmed" ? outcome.answer : undefined;
  }

  async function change(send: () => Promise<TagsUpdate | undefined>, success: string, created = false): Promise<void> {
    try {
      const confirm = await send();
      if (confirm) apply(confirm);
      toast.success(success);
    } catch (error) {
      if (!forbiddenToast(error)) toast.error(t("error_updating_labels", "Não foi possível atualizar as etiquetas"));
    } finally {
      for (const queryKey of [...cacheKeys, ...(created ? [queryKeys.environmentBoard(), labelsCardKey(), ["environment-tags"]] : [])]) {
        void client.invalidateQueries({ queryKey });
      }
      void refreshCardDetail(client, card.uuid);
    }
  }

  /** Replaces the assignment with a temporary id by the one the server gave. */
  const confirmed = (temporaryId: number, tag: EnvironmentTag, answer: unknown): TagsUpdate | undefined => {
    const data = isRecord(answer) && isRecord(answer.data) ? answer.data : null;
    if (typeof data?.id !== "number") return undefined;
    const id = data.id;
    return (list) => list.map((assignment) => (assignment.id === temporaryId ? assignmentFor(tag, id) : assignment));
  };

  async function addTag(tag: EnvironmentTag): Promise<void> {
    if (assignmentOf(shown, tag)) return;
    const temporaryId = temporaryAssignmentId();
    const local = localTags((list) => [...list, assignmentFor(tag, temporaryId)]);
    await change(async () => confirmed(temporaryId, tag, await queueTags({ op: "label-add", labelCardId: tag.id }, local)), t("label_activated_successfully", "Tag ativada com sucesso!"));
  }

  async function removeTag(tag: EnvironmentTag): Promise<void> {
    const assignment = assignmentOf(shown, tag);
    if (!assignment) return;
    const local = localTags((list) => list.filter((entry) => entry !== assignment && entry.id !== assignment.id));
    await change(async () => {
      await queueTags({ op: "label-remove", associationId: assignment.id, labelCardId: tag.id }, local);
      return undefined;
    }, t("label_successfully_removed", "Tag removida com sucesso!"));
  }

  /**
   * The new tag shows at once as a draft; its create is sent directly, so a failed create
   * takes the draft back here. The assignment of the created tag is then queued as a local
   * change that replaces the draft, and that the queue takes back to what was before the draft.
   */
  async function createAndAdd(name: string): Promise<void> {
    const color = randomLabelColour();
    const temporaryId = temporaryAssignmentId();
    const drafted = await showChange((list) => [...list, assignmentFor({ id: temporaryId, name, color }, temporaryId)]);
    await change(
      async () => {
        const tag = await createDrafted(name, color).catch(async (error: unknown) => {
          await takeBack(drafted);
          throw error;
        });
        const assigned = assignmentFor(tag, temporaryId);
        const local = localTags((list) => [...list.filter((assignment) => assignment.id !== temporaryId), assigned], drafted);
        return confirmed(temporaryId, tag, await queueTags({ op: "label-add", labelCardId: tag.id }, local));
      },
      t("label_created_and_activated_successfully", "Etiqueta criada e ativada com sucesso!"),
      true,
    );
  }

  async function createDrafted(name: string, color: string): Promise<EnvironmentTag> {
    if (environmentId == null) throw new Error("Environment not found");
    const created = await createTag({ name, color, environment_id: environmentId, sort: 0 });
    if (!isRecord(created) || typeof created.id !== "number") throw new Error("Environment not found");
    return { id: created.id, name: typeof created.name === "string" ? created.name : name, color: typeof created.color === "string" ? created.color : color };
  }

  const toggle = (tag: EnvironmentTag) => (assignmentOf(shown, tag) ? removeTag(tag) : addTag(tag));

  return { assignments: shown, addTag, removeTag, toggle, createAndAdd };
}
