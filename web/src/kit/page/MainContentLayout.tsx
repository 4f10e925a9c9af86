import type { ReactNode } from "react";
import { useLocation, useNavigate } from "react-router";
import { AnimatedTabs, type AnimatedTabItem } from "../tabs/AnimatedTabs";
import { PageShell, type PageShellProps } from "./PageShell";

export interface RouteTab extends AnimatedTabItem {
  href: string;
}

/** The tab whose address occurs in the path, else the first. */
export function activeRouteTab(tabs: readonly RouteTab[], pathname: string): RouteTab | undefined {
  return tabs.find((tab) => pathname.includes(tab.href)) ?? tabs[0];
}

interface MainContentLayoutProps extends PageShellProps {
  tabs?: RouteTab[];
  tabsLabel?: string;
  /** The board filters, when the page has them. */
  filters?: ReactNode;
}

export function MainContentLayout({ tabs = [], tabsLabel = "Seções", filters, children, ...shell }: MainContentLayoutProps) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const active = activeRouteTab(tabs, pathname);
  return (
    <PageShell {...shell}>
      {(tabs.length > 0 || filters) && (
        <div className="flex flex-wrap items-center gap-2 px-4 md:px-6">
          {tabs.length > 0 && (
            <AnimatedTabs
              label={tabsLabel}
              items={tabs}
              activeKey={active?.key ?? ""}
              onSelect={(key) => {
                const tab = tabs.find((item) => item.key === key);
                if (tab) void navigate(tab.href);
              }}
            />
          )}
          {filters && <div className="ml-auto flex items-center gap-2">{filters}</div>}
        </div>
      )}
      {children}
    </PageShell>
  );
}
