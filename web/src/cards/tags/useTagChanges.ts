// Assigning, removing and creating a card's tags: each change shows at once in the tag
// editor, in the caches the caller names (the board by default), in the card details and
// on the board (with the "card-updated" event), is queued ("label-add", "label-remove"),
// and is taken back, the event raised again, when it fails.

import { useQueryClient, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { queryKeys } from "../../core/query/queryKeys";
import { toast } from "../../kit/toast";
import { forbiddenToast } from "../../kit/forbiddenToast";
import { useStateFollowing } from "../../kit/hooks/useStateFollowing";
import { cardFieldViaQueue } from "../data/cardActions";
import { cancelCardQueries, patchCardEverywhere, refreshCardDetail, restoreCardQueries, snapshotCardQueries, type CardTarget, type Fields } from "../cardCache";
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

let temporaryIds = 0;
const temporaryAssignmentId = () => -(Date.now() * 10 + (temporaryIds = (temporaryIds + 1) % 10));

export function useTagChanges(card: TagCard, environmentId: number | null | undefined, caches: readonly TagCache[] = DEFAULT_CACHES) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const [shown, setShown] = useStateFollowing<CardTag[]>(card.label_cards_active, () => card.label_cards_active ?? []);
  const target: CardTarget = { cardId: card.id, cardUuid: card.uuid };
  const cacheKeys = caches.map((cache) => cache.queryKey);

  function apply(update: TagsUpdate): void {
    setShown(update);
    patchCallerCaches(client, caches, target, update);
    patchCardEverywhere(client, target, (cached) => ({ ...cached, label_cards_active: update(tagsOf(cached)) }));
  }

  async function change(update: TagsUpdate, send: () => Promise<TagsUpdate | undefined>, success: string, created = false): Promise<void> {
    const before = shown;
    await cancelCardQueries(client, cacheKeys);
    const snapshot = snapshotCardQueries(client, cacheKeys);
    apply(update);
    try {
      const confirm = await send();
      if (confirm) apply(confirm);
      toast.success(success);
    } catch (error) {
      restoreCardQueries(client, snapshot);
      setShown(before);
      patchCardEverywhere(client, target, (cached) => cached);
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
    await change(
      (list) => [...list, assignmentFor(tag, temporaryId)],
      async () => {
        const outcome = await cardFieldViaQueue({ op: "label-add", cardId: card.id, labelCardId: tag.id });
        return outcome.status === "confirmed" ? confirmed(temporaryId, tag, outcome.answer) : undefined;
      },
      t("label_activated_successfully", "Tag ativada com sucesso!"),
    );
  }

  async function removeTag(tag: EnvironmentTag): Promise<void> {
    const assignment = assignmentOf(shown, tag);
    if (!assignment) return;
    await change(
      (list) => list.filter((entry) => entry !== assignment && entry.id !== assignment.id),
      async () => {
        await cardFieldViaQueue({ op: "label-remove", cardId: card.id, associationId: assignment.id, labelCardId: tag.id });
        return undefined;
      },
      t("label_successfully_removed", "Tag removida com sucesso!"),
    );
  }

  async function createAndAdd(name: string): Promise<void> {
    const color = randomLabelColour();
    const temporaryId = temporaryAssignmentId();
    const draft: EnvironmentTag = { id: temporaryId, name, color };
    await change(
      (list) => [...list, assignmentFor(draft, temporaryId)],
      async () => {
        if (environmentId == null) throw new Error("Environment not found");
        const created = await createTag({ name, color, environment_id: environmentId, sort: 0 });
        if (!isRecord(created) || typeof created.id !== "number") throw new Error("Environment not found");
        const tag: EnvironmentTag = { id: created.id, name: typeof created.name === "string" ? created.name : name, color: typeof created.color === "string" ? created.color : color };
        const outcome = await cardFieldViaQueue({ op: "label-add", cardId: card.id, labelCardId: tag.id });
        const answered = outcome.status === "confirmed" ? confirmed(temporaryId, tag, outcome.answer) : undefined;
        return answered ?? ((list) => list.map((assignment) => (assignment.id === temporaryId ? assignmentFor(tag, temporaryId) : assignment)));
      },
      t("label_created_and_activated_successfully", "Etiqueta criada e ativada com sucesso!"),
      true,
    );
  }

  const toggle = (tag: EnvironmentTag) => (assignmentOf(shown, tag) ? removeTag(tag) : addTag(tag));

  return { assignments: shown, addTag, removeTag, toggle, createAndAdd };
}
