// The layout around the enterprises page and its sub-pages: an aside with the tabs and their
// counts (collapsible to icons) and the user's menu with the user's enterprises.

import { Building2, ChevronsLeft, ChevronsRight, Inbox, LayoutGrid, Trash2, type LucideIcon } from "lucide-react";
import { Suspense, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Outlet, useLocation, useNavigate, useSearchParams } from "react-router";
import { EnterpriseSwitchItems } from "../../core/enterprise/EnterpriseSwitchItems";
import { useEnterpriseOverview, useUserEnterprises } from "../../core/enterprise/enterpriseQueries";
import { useAuth } from "../../core/session/AuthProvider";
import { Logo } from "../../kit/brand/logos";
import { cn } from "../../kit/cn";
import { PageSpinner } from "../../kit/feedback/skeletons";
import { DropdownMenuSub, DropdownMenuSubContent, DropdownMenuSubTrigger } from "../../kit/ui/dropdown-menu";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../kit/ui/tooltip";
import type { ManageEnterprisesTab } from "../../settings/manageEnterprisesTab";
import { ENTERPRISE_TABS, enterpriseTabCounts, highlightedTab, tabAddress } from "./enterpriseTabs";
import { UserMenu } from "./UserMenu";

const TAB_ICONS: Record<ManageEnterprisesTab, LucideIcon> = { todos: LayoutGrid, ativos: Building2, convites: Inbox, excluidos: Trash2 };

function MyEnterprises() {
  const { t } = useTranslation();
  const { data: memberships = [] } = useUserEnterprises(useAuth().user?.id);
  return (
    <DropdownMenuSub>
      <DropdownMenuSubTrigger>{t("my_companies", "Meus espaços de trabalho")}</DropdownMenuSubTrigger>
      <DropdownMenuSubContent>
        <EnterpriseSwitchItems memberships={memberships} />
      </DropdownMenuSubContent>
    </DropdownMenuSub>
  );
}

function TabList({ collapsed }: { collapsed: boolean }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const [searchParams] = useSearchParams();
  const counts = enterpriseTabCounts(useEnterpriseOverview().data);
  const current = highlightedTab(pathname, searchParams.get("tab"));
  return (
    <nav className="flex flex-col gap-1" aria-label={t("filters", "Filtros")}>
      {ENTERPRISE_TABS.map(({ key, label }) => {
        const Icon = TAB_ICONS[key];
        const text = t(...label);
        const button = (
          <button
            type="button"
            data-tab={key}
            aria-current={key === current ? "page" : undefined}
            aria-label={collapsed ? text : undefined}
            onClick={() => void navigate(tabAddress(key))}
            className={cn("flex h-9 items-center gap-2 rounded-md px-2 text-sm text-muted-foreground hover:bg-accent", key === current && "bg-accent font-medium text-foreground")}
          >
            <Icon aria-hidden className="size-4 shrink-0" />
            {!collapsed && <span className="flex-1 truncate text-left">{text}</span>}
            {!collapsed && counts[key] > 0 && <span className="rounded-full bg-muted px-1.5 text-xs">{counts[key]}</span>}
          </button>
        );
        return collapsed ? (
          <Tooltip key={key}>
            <TooltipTrigger asChild>{button}</TooltipTrigger>
            <TooltipContent side="right">{text}</TooltipContent>
          </Tooltip>
        ) : (
          <div key={key}>{button}</div>
        );
      })}
    </nav>
  );
}

export function EnterprisesLayout() {
  const { t } = useTranslation();
  const [collapsed, setCollapsed] = useState(false);
  return (
    <div className="flex h-dvh min-h-0">
      <aside data-slot="enterprises-aside" data-collapsed={collapsed} className={cn("flex shrink-0 flex-col gap-4 border-r p-3", collapsed ? "w-16" : "w-64")}>
        <div className="flex items-center justify-between gap-2">
          <Logo className="size-8 text-primary" />
          <button
            type="button"
            onClick={() => setCollapsed((now) => !now)}
            aria-label={collapsed ? "Expandir barra lateral" : "Minimizar barra lateral"}
            className="rounded-md p-1 text-muted-foreground hover:bg-accent"
          >
            {collapsed ? <ChevronsRight aria-hidden className="size-4" /> : <ChevronsLeft aria-hidden className="size-4" />}
          </button>
        </div>
        {!collapsed && <p className="px-2 text-xs font-medium text-muted-foreground uppercase">{t("filters", "Filtros")}</p>}
        <TabList collapsed={collapsed} />
        <div className="flex-1" />
        <UserMenu showName={!collapsed}>
          <MyEnterprises />
        </UserMenu>
      </aside>
      <main className="flex min-h-0 min-w-0 flex-1 flex-col overflow-y-auto">
        <Suspense fallback={<PageSpinner />}>
          <Outlet />
        </Suspense>
      </main>
    </div>
  );
}
