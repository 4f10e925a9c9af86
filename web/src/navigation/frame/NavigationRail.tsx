// The rail above the frame: the logo, the section buttons, search, the inbox button and
// help; on phones the sidebar trigger, the logo, the inbox button and the profile menu.
// Inside the desktop shell its empty background moves the window.

import { Inbox, LifeBuoy, Search } from "lucide-react";
import type { PointerEvent, ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link, useLocation } from "react-router";
import { useChatContext } from "../../chat/ChatProvider";
import { isDesktopShell } from "../../core/shell/bridge";
import { startDragging } from "../../core/shell/window";
import { OxelLogoAnimated } from "../../kit/brand/logos";
import { cn } from "../../kit/cn";
import { SidebarTrigger, useSidebar } from "../../kit/ui/sidebar";
import { useInboxPanel } from "../inbox/InboxPanelProvider";
import { useInboxUnreadCount } from "../inbox/useInboxUnreadCount";
import { ProfileMenu } from "../profile/ProfileMenu";
import { NotificationBlockedIndicator } from "../status/NotificationBlockedIndicator";
import { Dot, SECTION_ITEMS } from "./railItems";
import { railSectionOf } from "./sections";
import { useFrameEnterpriseUuid, useSectionNavigation } from "./useFrameNavigation";

const railButton = "relative inline-flex h-9 items-center gap-2 rounded-md px-2.5 text-sm text-muted-foreground hover:bg-accent hover:text-foreground";

function dragWindow(event: PointerEvent<HTMLElement>) {
  if (event.button !== 0 || event.target !== event.currentTarget || !isDesktopShell()) return;
  startDragging().catch(() => undefined);
}

export function InboxButton({ onBeforeToggle, icon }: { onBeforeToggle?: () => void; icon?: ReactNode }) {
  const { t } = useTranslation();
  const { isOpen, toggle } = useInboxPanel();
  const unread = useInboxUnreadCount();
  return (
    <button
      type="button"
      className={cn(railButton, isOpen && "bg-accent text-foreground")}
      aria-label={t("text_notification", "Notificações")}
      aria-pressed={isOpen}
      onClick={() => {
        onBeforeToggle?.();
        toggle();
      }}
    >
      {icon ?? <Inbox aria-hidden className="size-4" />}
      {unread > 0 && <Dot />}
    </button>
  );
}

function FrameLogo() {
  const enterpriseUuid = useFrameEnterpriseUuid();
  return (
    <Link to={`/c/${enterpriseUuid}`} className="mr-2 inline-flex shrink-0">
      <OxelLogoAnimated className="size-7 text-primary" />
    </Link>
  );
}

function SectionButtons() {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const { totalUnreadMessages } = useChatContext();
  const goTo = useSectionNavigation();
  const active = railSectionOf(pathname);
  return (
    <nav className="flex items-center gap-1">
      {SECTION_ITEMS.map(({ section, label, Icon }) => (
        <button
          key={section}
          type="button"
          data-section={section}
          aria-current={section === active ? "page" : undefined}
          className={cn(railButton, section === active && "bg-accent font-medium text-foreground")}
          onClick={() => goTo(section)}
        >
          <Icon aria-hidden className="size-4" />
          <span>{t(...label)}</span>
          {section === "chat" && totalUnreadMessages() > 0 && <Dot />}
        </button>
      ))}
    </nav>
  );
}

export function NavigationRail({ onSearch }: { onSearch: () => void }) {
  const { t } = useTranslation();
  const { isMobile } = useSidebar();
  const enterpriseUuid = useFrameEnterpriseUuid();

  if (isMobile) {
    return (
      <header data-slot="navigation-rail" onPointerDown={dragWindow} className="flex h-12 shrink-0 items-center gap-1 border-b px-2">
        <SidebarTrigger />
        <FrameLogo />
        <div className="flex-1" />
        <InboxButton />
        <ProfileMenu compact />
      </header>
    );
  }
  return (
    <header data-slot="navigation-rail" onPointerDown={dragWindow} className="flex h-12 shrink-0 items-center gap-1 border-b px-3">
      <FrameLogo />
      <SectionButtons />
      <div className="flex-1" />
      <button type="button" className={railButton} onClick={onSearch}>
        <Search aria-hidden className="size-4" />
        <span>{t("search_text", "Pesquisar")}</span>
        <kbd className="rounded border px-1 text-xs">⌘ K</kbd>
      </button>
      <InboxButton />
      <NotificationBlockedIndicator />
      <Link to={`/c/${enterpriseUuid}/help`} aria-label={t("help_text", "Ajuda")} className={railButton}>
        <LifeBuoy aria-hidden className="size-4" />
        <span>{t("support_text", "Suporte")}</span>
      </Link>
    </header>
  );
}
