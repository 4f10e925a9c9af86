// The kanban page: the environment chat layout around the environment header, the view
// bar (the view tabs and the filter bar) and the board.

import { useCallback, useMemo, useState } from "react";
import { useParams } from "react-router";
import { useEnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { useEnvironmentContext } from "../../../core/currentEnvironment/environmentContext";
import { EnvironmentChatLayout } from "../../../chat/EnvironmentChatLayout";
import { PageShell } from "../../../kit/page/PageShell";
import { useBoardFilterBar } from "../../board/filterBar/useBoardFilterBar";
import { EnvironmentHeader } from "../../header/EnvironmentHeader";
import { KanbanSkeleton } from "./KanbanSkeleton";
import { useEnvironmentPermission } from "../../records/useEnvironmentPermission";
import { ViewBar } from "../ViewBar";
import { KANBAN_VIEW } from "../viewPages";
import { KANBAN_SECTIONS } from "./kanbanFilterSections";
import type { BoardView } from "../../board/boardQueries";
import { KanbanBoard, useBoardDocumentTitle } from "./KanbanBoard";
import { searchTokens, serverSearchTerm } from "../../board/search";

const numericViewId = (text: string | undefined) => (text && /^\d+$/.test(text) ? Number(text) : null);

export function KanbanPage() {
  const { viewId } = useParams();
  const { environment, isRouteEnvironmentResolving, isChatOpen } = useEnvironmentContext();
  const { enterprise } = useEnterpriseContext();
  const permission = useEnvironmentPermission();
  const [switchCount, setSwitchCount] = useState(0);
  const onEnvironmentChange = useCallback(() => setSwitchCount((count) => count + 1), []);
  const kanban = useBoardFilterBar(KANBAN_VIEW.filterPrefix, "kanban", KANBAN_SECTIONS, { viewId: numericViewId(viewId), isChatOpen, onEnvironmentChange });
  const environmentId = environment?.id ?? 0;

  const searchText = kanban.search ?? "";
  const view = useMemo<BoardView>(
    () => ({
      environmentId,
      search: serverSearchTerm(searchText),
      order: kanban.order,
      sortBy: kanban.sortBy,
      filters: kanban.filters,
      from: kanban.filters.duedate_from,
      to: kanban.filters.duedate_to,
    }),
    [environmentId, searchText, kanban.order, kanban.sortBy, kanban.filters],
  );
  const searchWords = useMemo(() => searchTokens(searchText), [searchText]);
  const title = useBoardDocumentTitle(environment);

  return (
    <EnvironmentChatLayout>
      <PageShell documentTitle={title} title={environment ? <EnvironmentHeader environment={environment} /> : undefined} hideSearch>
        <ViewBar filterBar={kanban.bar} />
        {isRouteEnvironmentResolving || !environment || !enterprise ? (
          <KanbanSkeleton environmentId={environment?.id} />
        ) : (
          <KanbanBoard
            environment={environment}
            enterprise={enterprise}
            view={view}
            searchWords={searchWords}
            canEdit={permission.hasMinPermission("edit")}
            canManage={permission.hasMinPermission("complete_access")}
            columnVisibility={kanban.columnVisibility}
            switchCount={switchCount}
          />
        )}
      </PageShell>
    </EnvironmentChatLayout>
  );
}
