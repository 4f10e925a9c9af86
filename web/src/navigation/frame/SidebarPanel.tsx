// The sidebar's content, by the section of the address: the section's own lists (home
// adds the links to the enterprise's other pages), the status cards and, in the footer,
// the update card and the profile menu. On phones a header adds search, the help centre,
// the inbox button and the section switch. The panel's scroll offset is kept per section.

import { BookOpen, Search } from "lucide-react";
import { useRef } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link, useLocation } from "react-router";
import { useChatContext } from "../../chat/ChatProvider";
import { MemberHiddenGate } from "../../core/enterprise/MemberHiddenGate";
import { settings } from "../../core/settings";
import { cn } from "../../kit/cn";
import {
  SidebarContent,
  SidebarFooter,
  SidebarGroup,
  SidebarGroupLabel,
  SidebarHeader,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
  useSidebar,
} from "../../kit/ui/sidebar";
import { ProfileMenu } from "../profile/ProfileMenu";
import { CalendarList } from "../sidebar/calendar/CalendarList";
import { ChatSections } from "../sidebar/chat/ChatSections";
import { HomeTree } from "../sidebar/home/HomeTree";
import { NotesTree } from "../sidebar/notes/NotesTree";
import { TaskFilters } from "../sidebar/tasks/TaskFilters";
import { DesktopUpdateCard } from "../status/DesktopUpdateCard";
import { SidebarStatusCards } from "../status/SidebarStatusCards";
import { useScrollMemory } from "../useScrollMemory";
import { InboxButton } from "./NavigationRail";
import { SECTION_ITEMS } from "./railItems";
import { panelSectionOf, type Section } from "./sections";
import { useFrameEnterpriseUuid, useSectionNavigation } from "./useFrameNavigation";

interface MoreLink {
  path: string;
  label: [string, string];
  /** Hidden from members of the enterprise. */
  managers?: boolean;
}

const MORE_LINKS: readonly MoreLink[] = [
  { path: "settings", label: ["settings_text", "Configurações"], managers: true },
  { path: "environments", label: ["environment_text", "Ambientes"] },
  { path: "settings/whatsapp", label: ["whatsapp_text", "WhatsApp"], managers: true },
  { path: "settings/forms", label: ["my_forms", "Meus formulários"], managers: true },
  { path: "models", label: ["models_text", "Modelos"], managers: true },
  { path: "trash", label: ["trash_text", "Lixeira"], managers: true },
  { path: "help", label: ["help_text", "Ajuda"] },
];

function MoreOptions() {
  const { t } = useTranslation();
  const enterpriseUuid = useFrameEnterpriseUuid();
  return (
    <SidebarGroup>
      <SidebarGroupLabel>{t("more_options", "Mais opções")}</SidebarGroupLabel>
      <SidebarMenu>
        {MORE_LINKS.map(({ path, label, managers }) => {
          const item = (
            <SidebarMenuItem key={path}>
              <SidebarMenuButton asChild>
                <Link to={`/c/${enterpriseUuid}/${path}`}>
                  <span>{t(...label)}</span>
                </Link>
              </SidebarMenuButton>
            </SidebarMenuItem>
          );
          return managers ? <MemberHiddenGate key={path}>{item}</MemberHiddenGate> : item;
        })}
      </SidebarMenu>
    </SidebarGroup>
  );
}

function SectionContent({ section }: { section: Section }) {
  switch (section) {
    case "chat":
      return <ChatSections />;
    case "notes":
      return <NotesTree />;
    case "calendar":
      return <CalendarList />;
    case "tasks":
      return <TaskFilters />;
    case "home":
      return (
        <>
          <HomeTree />
          <MoreOptions />
          <SidebarStatusCards />
        </>
      );
  }
}

const countText = (count: number) => (count > 99 ? "99+" : String(count));

function PhoneHeader({ onSearch }: { onSearch: () => void }) {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const { setOpenMobile } = useSidebar();
  const { totalUnreadMessages } = useChatContext();
  const goTo = useSectionNavigation();
  const current = panelSectionOf(pathname);
  const unread = totalUnreadMessages();
  return (
    <SidebarHeader>
      <div className="flex items-center gap-1">
        <button type="button" className="inline-flex flex-1 items-center gap-2 rounded-md border px-2 py-1.5 text-sm text-muted-foreground" onClick={onSearch}>
          <Search aria-hidden className="size-4" />
          {t("search_text", "Pesquisar")}
        </button>
        <a href={settings.help_center_url} target="_blank" rel="noreferrer" aria-label={t("help_text", "Ajuda")} className="inline-flex size-9 items-center justify-center rounded-md">
          <BookOpen aria-hidden className="size-4" />
        </a>
        <InboxButton onBeforeToggle={() => setOpenMobile(false)} />
      </div>
      <nav className="grid grid-cols-5 gap-1">
        {SECTION_ITEMS.map(({ section, label, Icon }) => (
          <button
            key={section}
            type="button"
            aria-label={t(...label)}
            aria-current={section === current ? "page" : undefined}
            className={cn("relative flex flex-col items-center gap-0.5 rounded-md p-1.5 text-xs", section === current && "bg-sidebar-accent")}
            onClick={() => goTo(section)}
          >
            <Icon aria-hidden className="size-4" />
            {section === "chat" && unread > 0 && <span className="rounded-full bg-primary px-1 text-[10px] text-primary-foreground">{countText(unread)}</span>}
          </button>
        ))}
      </nav>
    </SidebarHeader>
  );
}

export function SidebarPanel({ onSearch }: { onSearch: () => void }) {
  const { pathname } = useLocation();
  const { isMobile } = useSidebar();
  const enterpriseUuid = useFrameEnterpriseUuid();
  const section = panelSectionOf(pathname);
  const content = useRef<HTMLDivElement>(null);
  useScrollMemory(enterpriseUuid ? `sidebar:${section}:${enterpriseUuid}` : null, content);
  return (
    <>
      {isMobile && <PhoneHeader onSearch={onSearch} />}
      <SidebarContent ref={content} data-section={section}>
        <SectionContent section={section} />
      </SidebarContent>
      <SidebarFooter>
        <DesktopUpdateCard />
        <ProfileMenu />
      </SidebarFooter>
    </>
  );
}
