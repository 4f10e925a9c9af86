// The frame of every enterprise page: the rail, the resizable sidebar with the section's
// content, the page (behind the offline gate, its code loading under a skeleton) and the
// inbox panel. It records the user's position on every change of the path.

import { Suspense, useCallback, useEffect, useState, type CSSProperties } from "react";
import { Outlet, useLocation } from "react-router";
import { useChatList } from "../../chat/chatQueries";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useAuth } from "../../core/session/AuthProvider";
import { isCurrentSession } from "../../core/session/sessionGeneration";
import { EnterpriseSkeleton } from "../../kit/feedback/skeletons";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { Sidebar, SidebarInset, SidebarProvider, useSidebar } from "../../kit/ui/sidebar";
import { InboxPanel } from "../inbox/InboxPanel";
import { InboxPanelProvider } from "../inbox/InboxPanelProvider";
import { layoutNavKey } from "../layoutNavState";
import { SearchPalette } from "../search/SearchPalette";
import { FrameStatus } from "../status/FrameStatus";
import { NavigationRail } from "./NavigationRail";
import { OfflineGate } from "./OfflineGate";
import { recordPosition } from "./recordPosition";
import { readSidebarWidth } from "./sidebarWidth";
import { SidebarPanel } from "./SidebarPanel";
import { useFrameEnterpriseUuid } from "./useFrameNavigation";
import { useFrameShortcuts } from "./useFrameShortcuts";
import { useSidebarResize } from "./useSidebarResize";

const RAIL_HEIGHT = "3rem";

function SidebarEdge({ width, setWidth }: { width: number; setWidth: (width: number) => void }) {
  const { open, toggleSidebar } = useSidebar();
  const handlers = useSidebarResize(width, setWidth);
  return (
    <>
      <div
        role="separator"
        aria-orientation="vertical"
        aria-label="Redimensionar barra lateral"
        data-slot="sidebar-resizer"
        className="absolute inset-y-0 -right-1 z-20 w-2 cursor-col-resize touch-none"
        {...handlers}
      />
      <button
        type="button"
        onClick={toggleSidebar}
        className="absolute -right-3 bottom-16 z-30 flex size-6 items-center justify-center rounded-full border bg-background text-xs shadow-sm"
      >
        <span aria-hidden>{open ? "‹" : "›"}</span>
        <span className="sr-only">{open ? "Minimizar barra lateral" : "Expandir barra lateral"}</span>
      </button>
    </>
  );
}

function usePositionRecording(pathname: string, search: string) {
  const { user, generation } = useAuth();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const enterpriseUuid = useFrameEnterpriseUuid();
  const latest = useAsRef({ key: layoutNavKey(user?.id, enterpriseId), enterpriseUuid, search, generation });
  useEffect(() => {
    const { key, enterpriseUuid: uuid, search: query, generation: drawnFor } = latest.current;
    // A frame still drawn for an ended session records nothing: its storage is cleared.
    if (isCurrentSession(drawnFor)) recordPosition(key, uuid, pathname, query);
  }, [pathname, latest]);
}

function Frame({ width, setWidth }: { width: number; setWidth: (width: number) => void }) {
  const { pathname, search } = useLocation();
  const { isMobile, setOpenMobile } = useSidebar();
  const [searchOpen, setSearchOpen] = useState(false);
  const toggleSearch = useCallback(() => setSearchOpen((open) => !open), []);
  useChatList();
  useFrameShortcuts(pathname, toggleSearch);
  usePositionRecording(pathname, search);
  useEffect(() => setOpenMobile(false), [pathname, setOpenMobile]);

  const openSearch = () => setSearchOpen(true);
  return (
    <>
      <NavigationRail onSearch={openSearch} />
      <div className="flex min-h-0 flex-1">
        <Sidebar className="top-(--rail-height) h-[calc(100svh-var(--rail-height))]">
          <SidebarPanel onSearch={openSearch} />
          {!isMobile && <SidebarEdge width={width} setWidth={setWidth} />}
        </Sidebar>
        <SidebarInset className="min-h-0 min-w-0 overflow-y-auto">
          <OfflineGate>
            <Suspense fallback={<EnterpriseSkeleton />}>
              <Outlet />
            </Suspense>
          </OfflineGate>
        </SidebarInset>
      </div>
      <SearchPalette open={searchOpen} onOpenChange={setSearchOpen} />
      <InboxPanel />
      <FrameStatus />
    </>
  );
}

export function SidebarLayout() {
  const [width, setWidth] = useState(readSidebarWidth);
  const style = { "--sidebar-width": `${width}px`, "--rail-height": RAIL_HEIGHT } as CSSProperties;
  return (
    <InboxPanelProvider>
      <SidebarProvider style={style} className="min-h-0 flex-1 flex-col">
        <Frame width={width} setWidth={setWidth} />
      </SidebarProvider>
    </InboxPanelProvider>
  );
}
