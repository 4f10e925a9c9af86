// The board: its query (seeded from the offline store while it loads), the visible
// columns and their keys, the board's memory, the collapsed set and the columns in a row.

import { horizontalListSortingStrategy, SortableContext } from "@dnd-kit/sortable";
import { onlineManager, useQuery, useQueryClient } from "@tanstack/react-query";
import { memo, useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useNavigate } from "react-router";
import { useEnvironmentContext } from "../../../core/currentEnvironment/environmentContext";
import type { Environment } from "../../../core/currentEnvironment/environment";
import { failureStatus } from "../../../core/http/httpFailure";
import { useTaskDetails } from "../../../cards/TaskDetailsProvider";
import { allColumnIds, reorderIndex } from "../../board/columns/columnCaches";
import { ColumnControlsContext } from "../../board/columns/ColumnHeaderControls";
import { NewColumnButton } from "../../board/columns/NewColumnButton";
import { useColumnOperations } from "../../board/columns/useColumnOperations";
import { KanbanSkeleton } from "./KanbanSkeleton";
import { BoardMemory } from "../../board/boardMemory";
import { columnKeyOf, visibleColumns } from "../../board/boardMerge";
import { boardKey, boardQuery, columnKey, type BoardView } from "../../board/boardQueries";
import { collapsedStorageKey, readCollapsed, toggledCollapsed, writeCollapsed, type CollapsedSet } from "./collapsedColumns";
import { leaveForbiddenEnvironment } from "../../board/forbiddenBoard";
import { FaceContext } from "./cardFace/faceContext";
import { useFaceSharedValue } from "./cardFace/useFaceSharedValue";
import { KanbanColumn } from "./KanbanColumn";
import { BoardDnd } from "./dnd/BoardDnd";
import { seedBoard } from "../../board/seedFromLocal";
import { useFirstPageSync } from "./useFirstPageSync";
import { useBoardLiveUpdates } from "../../board/useBoardLiveUpdates";
import { useBoardSiblings } from "./useBoardSiblings";

interface KanbanBoardProps {
  environment: Environment;
  enterprise: { id: number; uuid: string };
  view: BoardView;
  searchWords: readonly string[];
  canEdit: boolean;
  /** Complete access: the column operations and column drags. */
  canManage: boolean;
  columnVisibility: Readonly<Record<string, boolean>>;
  /** Grows on each environment switch: the board empties and scrolls back left. */
  switchCount: number;
}

const useIsOnline = () => useSyncExternalStore((listener) => onlineManager.subscribe(listener), () => onlineManager.isOnline());

function useCollapsedColumns(storageKey: string) {
  const [state, setState] = useState<{ key: string; set: CollapsedSet }>(() => ({ key: storageKey, set: readCollapsed(storageKey) }));
  const set = state.key === storageKey ? state.set : readCollapsed(storageKey);
  const change = useCallback(
    (columnKey: string, collapsed: boolean) => {
      setState((current) => {
        const base = current.key === storageKey ? current.set : readCollapsed(storageKey);
        const next = toggledCollapsed(base, columnKey, collapsed);
        writeCollapsed(storageKey, next);
        return { key: storageKey, set: next };
      });
    },
    [storageKey],
  );
  return [set, change] as const;
}

function KanbanBoardView({ environment, enterprise, view, searchWords, canEdit, canManage, columnVisibility, switchCount }: KanbanBoardProps) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const navigate = useNavigate();
  const { setEnvironment } = useEnvironmentContext();
  const online = useIsOnline();
  const [memory] = useState(() => new BoardMemory());
  const rowRef = useRef<HTMLDivElement | null>(null);

  useEffect(() => {
    if (switchCount === 0) return;
    memory.clear();
    memory.clientKeys.clear();
    rowRef.current?.scrollTo({ left: 0 });
  }, [switchCount, memory]);

  const query = useQuery(boardQuery(view));
  const key = boardKey(view);
  const keyText = JSON.stringify(key);
  useEffect(() => {
    void seedBoard(client, key, view, environment.uuid);
    // The key's text stands for the key and the view.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [client, keyText, environment.uuid]);

  const status = failureStatus(query.error);
  useEffect(() => {
    if (status !== 403) return;
    leaveForbiddenEnvironment({ enterpriseUuid: enterprise.uuid, environmentUuid: environment.uuid, clearEnvironment: () => setEnvironment(null), navigate: (to, options) => void navigate(to, options) });
  }, [status, enterprise.uuid, environment.uuid, setEnvironment, navigate]);

  const columns = useMemo(() => {
    const visible = visibleColumns(query.data);
    for (const column of visible) if (column.client_key) memory.clientKeys.set(String(column.id), String(column.client_key));
    return visible.map((column) => ({ column, key: columnKeyOf(column, memory.clientKeys) }));
  }, [query.data, memory]);
  const keysText = columns.map((entry) => entry.key).join("|");
  useEffect(() => {
    if (query.data !== undefined) memory.setColumnOrder(keysText === "" ? [] : keysText.split("|"));
  }, [keysText, query.data, memory]);

  const serverAnswer = query.dataUpdatedAt > 0 && !query.isPlaceholderData ? query.data : undefined;
  const boardReady = useFirstPageSync({ view, memory, columns, answer: serverAnswer, fetching: query.isFetching });
  useBoardSiblings(memory);
  const keyOfColumn = useCallback(
    (columnId: unknown) => (columnId === undefined || columnId === null ? undefined : (columns.find(({ column }) => String(column.id) === String(columnId))?.key ?? `col-${String(columnId)}`)),
    [columns],
  );
  useBoardLiveUpdates({ memory, enterpriseId: enterprise.id, environmentId: environment.id, keyOfColumn });

  const columnIdOf = useCallback((columnKey: string) => columns.find((entry) => entry.key === columnKey)?.column.id, [columns]);
  const sortLabel = view.sortBy === "created_at" ? `${t("created_at_date", "Data de criação")} ${view.order === "desc" ? "↓" : "↑"}` : t("sort_custom", "Personalizado");
  const columnScope = useMemo(
    () => ({
      environmentId: environment.id,
      enterpriseId: enterprise.id,
      columnQueryKey: (columnId: number) => columnKey(view, columnId),
      keepClientKey: (serverId: number, clientKey: string) => void memory.clientKeys.set(String(serverId), clientKey),
      scrollToEnd: () => rowRef.current?.scrollTo({ left: rowRef.current.scrollWidth, behavior: "smooth" }),
    }),
    [environment.id, enterprise.id, view, memory],
  );
  const operations = useColumnOperations(columnScope);
  const columnControls = useMemo(() => ({ operations, canManage }), [operations, canManage]);
  const onColumnDrop = useCallback(
    (activeKey: string, overKey: string | null) => {
      const moved = columns.find((entry) => entry.key === activeKey)?.column;
      if (!canManage || !moved || overKey === null) return;
      const idOfKey = (key: string) => String(columns.find((entry) => entry.key === key)?.column.id);
      const index = reorderIndex(allColumnIds(query.data), columns.map((entry) => String(entry.column.id)), String(moved.id), idOfKey(overKey));
      if (index !== null) void operations.reorder(moved, index);
    },
    [columns, canManage, query.data, operations],
  );
  const faces = useFaceSharedValue({ environment, enterpriseUuid: enterprise.uuid, columnVisibility, canEdit });
  const [collapsed, setCollapsed] = useCollapsedColumns(collapsedStorageKey(enterprise.id, environment.id));

  if (query.data === undefined) {
    if (!online && !query.isFetching) return <BoardMessage title={t("environment.kanban.offline.title", "Quadro ainda não sincronizado")} text={t("environment.kanban.offline.subtitle", "Conecte-se à internet para carregar este quadro pela primeira vez.")} />;
    return <KanbanSkeleton environmentId={environment.id} />;
  }
  if (columns.length === 0) {
    if (canManage) {
      return (
        <ColumnControlsContext.Provider value={columnControls}>
          <div className="flex flex-1 flex-col items-center justify-center gap-3 p-8">
            <BoardMessage title={t("no_columns_in_this_environment_yet", "Ainda não há colunas neste ambiente")} text={t("start_building_new_pipeline", "Comece criando uma nova coluna")} />
            <NewColumnButton onCreate={operations.create} />
          </div>
        </ColumnControlsContext.Provider>
      );
    }
    return canEdit ? (
      <BoardMessage title={t("no_columns_in_this_environment_yet", "Ainda não há colunas neste ambiente")} text={t("start_building_new_pipeline", "Comece criando uma nova coluna")} />
    ) : (
      <BoardMessage title={t("no_permission_to_create_columns", "Você não tem permissão para criar colunas")} text={t("wait_for_an_administrator_to_create_columns_in_this_environment", "Aguarde um administrador criar colunas neste ambiente")} />
    );
  }
  return (
    <FaceContext.Provider value={faces}>
    <ColumnControlsContext.Provider value={columnControls}>
    <BoardDnd memory={memory} view={view} columnIdOf={columnIdOf} onColumnDrop={onColumnDrop}>
    <SortableContext items={columns.map((entry) => entry.key)} strategy={horizontalListSortingStrategy}>
    <div ref={rowRef} data-slot="kanban-board" className="flex min-h-0 flex-1 gap-3 overflow-x-auto overflow-y-hidden px-4 pb-4">
      {columns.map(({ column, key: columnKey }) => (
        <KanbanColumn
          key={columnKey}
          column={column}
          columnKey={columnKey}
          view={view}
          memory={memory}
          collapsed={collapsed[columnKey] === true}
          onCollapsedChange={setCollapsed}
          searchWords={searchWords}
          boardReady={boardReady}
          sortLabel={sortLabel}
        />
      ))}
      {canManage && <NewColumnButton onCreate={operations.create} />}
    </div>
    </SortableContext>
    </BoardDnd>
    </ColumnControlsContext.Provider>
    </FaceContext.Provider>
  );
}

/** Drawn again only when its properties change: the page around it redraws as its filter bar loads. */
export const KanbanBoard = memo(KanbanBoardView);

function BoardMessage({ title, text }: { title: string; text: string }) {
  return (
    <div data-slot="kanban-empty" className="flex flex-1 flex-col items-center justify-center gap-1 p-8 text-center">
      <p className="font-semibold">{title}</p>
      <p className="text-sm text-muted-foreground">{text}</p>
    </div>
  );
}

/** The task's own title while one is open, else the environment's. */
export function useBoardDocumentTitle(environment: Environment | null): string {
  const { isOpen, currentTask } = useTaskDetails();
  if (isOpen && currentTask) return `${currentTask.cardTitle || "Tarefa"} | Oxel`;
  return `${environment?.name || "Ambiente"} | Oxel`;
}
