// The tasks section: counted entries that filter the user's task list through its address.
// A count stays missing until its list has answered.

import { useQueries } from "@tanstack/react-query";
import { useRef } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useLocation, useNavigate } from "react-router";
import { myTasksFirstPageQuery, openTaskCount } from "../../../cards/myTaskLists";
import { useOptionalEnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { useAuth } from "../../../core/session/AuthProvider";
import { SidebarGroup, SidebarGroupLabel, SidebarMenu, SidebarMenuButton, SidebarMenuItem, useSidebar } from "../../../kit/ui/sidebar";
import { useFrameEnterpriseUuid } from "../../frame/useFrameNavigation";
import { useScrollMemory } from "../../useScrollMemory";
import { applyEntry, COUNT_FILTERS, SCHEDULE_ENTRIES, VISIBILITY_ENTRIES, type Counts, type CountKey, type TaskEntry } from "./taskEntries";

function useCounts(): Counts {
  const userId = useAuth().user?.id;
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const keys = Object.keys(COUNT_FILTERS) as CountKey[];
  const pages = useQueries({ queries: keys.map((key) => myTasksFirstPageQuery(userId, enterpriseId, COUNT_FILTERS[key])) });
  return Object.fromEntries(keys.map((key, index) => [key, openTaskCount(pages[index]?.data)]));
}

function EntryList({ entries, counts }: { entries: readonly TaskEntry[]; counts: Counts }) {
  const { t } = useTranslation();
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  const enterpriseUuid = useFrameEnterpriseUuid();
  const { state } = useSidebar();
  const onList = pathname.includes("/my-tasks/list");
  const query = new URLSearchParams(search);
  return (
    <SidebarMenu>
      {entries.map((entry) => {
        const count = entry.count(counts);
        const active = onList && entry.isActive(query);
        return (
          <SidebarMenuItem key={entry.id}>
            <SidebarMenuButton
              isActive={active}
              aria-current={active ? "page" : undefined}
              onClick={() => void navigate(`/c/${enterpriseUuid}/my-tasks/list${applyEntry(search, entry)}`)}
            >
              <span className="flex-1 truncate">{t(...entry.label)}</span>
              {count !== undefined && count > 0 && state === "expanded" && (
                <span data-count className="text-xs text-muted-foreground">
                  {count}
                </span>
              )}
            </SidebarMenuButton>
          </SidebarMenuItem>
        );
      })}
    </SidebarMenu>
  );
}

export function TaskFilters() {
  const { t } = useTranslation();
  const counts = useCounts();
  const enterpriseUuid = useFrameEnterpriseUuid();
  const scroller = useRef<HTMLDivElement>(null);
  useScrollMemory(enterpriseUuid ? `taskstree:${enterpriseUuid}` : null, scroller);
  return (
    <div ref={scroller} className="min-h-0 overflow-y-auto">
      <SidebarGroup>
        <SidebarGroupLabel>{t("my_tasks.sidebar.section", "Minhas tarefas")}</SidebarGroupLabel>
        <EntryList entries={VISIBILITY_ENTRIES} counts={counts} />
      </SidebarGroup>
      <SidebarGroup>
        <SidebarGroupLabel>{t("my_tasks.sidebar.scheduled", "Tarefas agendadas")}</SidebarGroupLabel>
        <EntryList entries={SCHEDULE_ENTRIES} counts={counts} />
      </SidebarGroup>
    </div>
  );
}
