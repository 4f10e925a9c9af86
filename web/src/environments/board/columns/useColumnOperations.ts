// The board's column operations: create, rename, colour or emoji, hide, delete and
// re-order. Each is stored and shown at once (the stored column, then the cached board
// answers) as the queue's local change of a column op; when the op fails for good the queue
// takes the change back and the failure's message is shown.

import { useQueryClient, type QueryKey } from "@tanstack/react-query";
import { useMemo } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { failureStatus } from "../../../core/http/httpFailure";
import { queryKeys } from "../../../core/query/queryKeys";
import { newUuid } from "../../../core/uuid";
import { toast } from "../../../kit/toast";
import type { Fields } from "../../../cards/cardCache";
import {
  COLUMN_TRASHED,
  COLUMN_WITHDRAWN,
  createPipelineViaQueue,
  deleteColumnViaQueue,
  hideColumnViaQueue,
  reorderColumnViaQueue,
  updateColumnViaQueue,
} from "../../columns/columnOps";
import type { Pipeline } from "../../records/boardRecords";
import { appendColumn, moveColumnTo, patchColumn, removeColumn, type ColumnChange } from "./columnCaches";
import { boardKeys, localColumnChange, shownChange, storedColumn, storedSorts, writeColumns } from "./columnLocalChanges";
import type { StoredColumn } from "../../columns/localColumnWrites";
import { isRecord } from "../../../kit/isRecord";

export const COLUMN_TEXTS = {
  pickColourOrEmoji: "Selecione uma cor ou um emoji!",
  createFailed: "Erro ao criar coluna.",
  reordered: "Coluna reordenada!",
  reorderFailed: "Falha ao atualizar a ordem. Mudança revertida.",
  deleted: "Coluna deletada com sucesso!",
  deleteFailed: "Erro ao deletar coluna.",
} as const;

const SCROLL_DELAY_MS = 100;

export interface ColumnScope {
  environmentId: number;
  enterpriseId: number;
  /** The key of the new column's empty page query, by column id. */
  columnQueryKey: (columnId: number) => QueryKey;
  /** Remembers the client key a created column keeps under its server id. */
  keepClientKey: (serverId: number, clientKey: string) => void;
  scrollToEnd: () => void;
}

export interface NewColumnForm {
  name: string;
  color: string | null;
  photo: string | null;
}

const errorText = (error: unknown) => (error instanceof Error ? error.message : "");

export function useColumnOperations(scope: ColumnScope) {
  const client = useQueryClient();
  const { t } = useTranslation();
  return useMemo(() => {
    const { environmentId, enterpriseId } = scope;
    const keys = boardKeys(environmentId);
    const invalidate = (...prefixes: QueryKey[]) => prefixes.forEach((queryKey) => void client.invalidateQueries({ queryKey }));
    const failed = () => toast.error(t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde."));

    /** Validates the form; when it passes the column is created in the background and true is answered. */
    const create = (form: NewColumnForm): boolean => {
      if (form.name.trim() === "") {
        toast.error(t("enter_the_column_name_toast", "Digite o nome da coluna!"));
        return false;
      }
      if (!form.color && !form.photo) {
        toast.error(COLUMN_TEXTS.pickColourOrEmoji);
        return false;
      }
      void createColumn(form);
      return true;
    };

    const createColumn = async ({ name, color, photo }: NewColumnForm) => {
      const uuid = newUuid();
      const now = Date.now();
      const optimistic: Fields = { id: now, uuid, client_key: now, is_optimistic: true, name, color, photo, hide: 0, only_responsable_card: 0, sort: now };
      const shown = shownChange(client, [keys.board], () => {
        writeColumns(client, environmentId, appendColumn(optimistic));
        client.setQueryData(scope.columnQueryKey(now), { pages: [{ cards: [], currentPage: 1, lastPage: 1, total: 0, nextCursor: null, hasMore: false }], pageParams: [1] });
      });
      try {
        const outcome = await createPipelineViaQueue({ uuid, name, enterpriseId, environmentId, color, hide: 0, photo }, shown);
        const pipeline = outcome.status === "confirmed" && isRecord(outcome.answer) && isRecord(outcome.answer.pipeline) ? outcome.answer.pipeline : null;
        if (!pipeline) return;
        const serverId = Number(pipeline.id);
        scope.keepClientKey(serverId, String(now));
        writeColumns(client, environmentId, patchColumn({ uuid }, { id: serverId, is_optimistic: false, sort: pipeline.sort }));
        const page = client.getQueryData(scope.columnQueryKey(now));
        if (page !== undefined) client.setQueryData(scope.columnQueryKey(serverId), page);
        client.removeQueries({ queryKey: scope.columnQueryKey(now), exact: true });
        toast.success(t("column_registered_successfully", "Coluna cadastrada com sucesso!"));
        window.setTimeout(scope.scrollToEnd, SCROLL_DELAY_MS);
      } catch (error) {
        if (errorText(error) === COLUMN_WITHDRAWN) return;
        toast.error(errorText(error) === COLUMN_TRASHED ? COLUMN_TRASHED : COLUMN_TEXTS.createFailed);
      } finally {
        invalidate(keys.board, keys.paged);
      }
    };

    /** The stored change and the cached answers `change` rewrites, as the op's local change. */
    const local = (store: () => Promise<StoredColumn[]>, change: ColumnChange, paged = false) =>
      localColumnChange(
        store,
        shownChange(client, paged ? [keys.board, keys.paged] : [keys.board], () => writeColumns(client, environmentId, change, paged)),
      );

    const saveName = async (column: Pipeline, name: string) => {
      if (name.trim() === "") return;
      try {
        const change = local(storedColumn(column, { name }), patchColumn(column, { name }));
        await updateColumnViaQueue(column.id, name, column.sort, enterpriseId, environmentId, column.color ?? "", column.photo ?? "", change);
      } catch {
        failed();
      } finally {
        invalidate(keys.board);
      }
    };

    const setLook = async (column: Pipeline, look: { color: string | null; photo: string | null }) => {
      try {
        const change = local(storedColumn(column, look), patchColumn(column, look));
        await updateColumnViaQueue(column.id, column.name, column.sort, enterpriseId, environmentId, look.color, look.photo, change);
        toast.success(
          look.photo
            ? t("pipeline_icon_updated_successfully", "Icone da pipeline atualizado com sucesso!")
            : t("pipeline_color_updated_successfully", "Cor da pipeline atualizada com sucesso!"),
        );
      } catch {
        failed();
      } finally {
        invalidate(keys.paged);
      }
    };

    const hide = async (column: Pipeline) => {
      try {
        await hideColumnViaQueue(column.id, 1, local(storedColumn(column, { hide: 1 }), patchColumn(column, { hide: 1 })));
        toast.success(t("pipeline_hidden_successfully", "Pipeline oculta com sucesso!"));
      } catch {
        failed();
      } finally {
        invalidate(keys.board, ["pipeline-columns", environmentId], queryKeys.pipelineCardsByColumn(environmentId));
      }
    };

    const remove = async (column: Pipeline) => {
      const ref = column.is_optimistic ? column.uuid : column.id;
      try {
        const outcome = await deleteColumnViaQueue(ref, local(storedColumn(column, { deleted: 1 }), removeColumn(column)));
        // a withdrawn create took back what it showed; the column is gone from answers rewritten since too
        if (outcome === undefined) writeColumns(client, environmentId, removeColumn(column));
        toast.success(COLUMN_TEXTS.deleted);
      } catch (error) {
        toast.error(failureStatus(error) === 422 ? t("error_column_leads", "Esta pipeline possui leads vinculados. Mova ou desvincule esses leads antes de excluir.") : COLUMN_TEXTS.deleteFailed);
      } finally {
        invalidate(keys.board, keys.paged);
      }
    };

    /** Moves the column to `index` of the full column list. */
    const reorder = async (column: Pipeline, index: number) => {
      if (!enterpriseId || !environmentId) return;
      try {
        const move = moveColumnTo(column, index);
        const change = local(storedSorts(client, keys.board, column, index, move), move, true);
        await reorderColumnViaQueue(column.id, index, enterpriseId, environmentId, change);
        toast.success(COLUMN_TEXTS.reordered);
      } catch {
        toast.error(COLUMN_TEXTS.reorderFailed);
      }
    };

    return { create, saveName, setLook, hide, remove, reorder };
  }, [client, t, scope]);
}

export type ColumnOperations = ReturnType<typeof useColumnOperations>;
