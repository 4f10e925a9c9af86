// The console's side menu on the kit's sidebar: the entries, the groups (open at first when
// they hold the active entry) and the account button at the bottom.

import { ChevronRight } from "lucide-react";
import { useState } from "react";
import { NavLink, useLocation } from "react-router";
import { LogoFullW, OxelIcon } from "../../kit/brand/logos";
import { cn } from "../../kit/cn";
import { Collapsible, CollapsibleContent, CollapsibleTrigger } from "../../kit/ui/collapsible";
import {
  Sidebar,
  SidebarContent,
  SidebarFooter,
  SidebarGroup,
  SidebarHeader,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
  SidebarMenuSub,
  SidebarTrigger,
  useSidebar,
} from "../../kit/ui/sidebar";
import { AdminAccountMenu } from "./AdminAccountMenu";
import { ADMIN_MENU, groupsOpenAt, isActiveAt, type AdminMenuEntry } from "./adminMenu";

function MenuLink({ entry, pathname }: { entry: AdminMenuEntry & { address: string }; pathname: string }) {
  const Icon = entry.icon;
  return (
    <SidebarMenuItem>
      <SidebarMenuButton asChild isActive={isActiveAt(pathname, entry.address)} title={entry.label}>
        <NavLink to={entry.address}>
          <Icon aria-hidden />
          <span>{entry.label}</span>
        </NavLink>
      </SidebarMenuButton>
    </SidebarMenuItem>
  );
}

function MenuGroup({ entry, pathname, startsOpen }: { entry: AdminMenuEntry; pathname: string; startsOpen: boolean }) {
  const [open, setOpen] = useState(startsOpen);
  const { state, setOpen: setSidebarOpen } = useSidebar();
  const Icon = entry.icon;
  const children = entry.children ?? [];
  return (
    <Collapsible open={open} onOpenChange={setOpen} asChild>
      <SidebarMenuItem>
        <CollapsibleTrigger asChild>
          <SidebarMenuButton
            title={entry.label}
            isActive={state === "collapsed" && children.some((child) => isActiveAt(pathname, child.address))}
            onClick={() => state === "collapsed" && setSidebarOpen(true)}
          >
            <Icon aria-hidden />
            <span>{entry.label}</span>
            <ChevronRight aria-hidden className={cn("ml-auto transition-transform", open && "rotate-90")} />
          </SidebarMenuButton>
        </CollapsibleTrigger>
        <CollapsibleContent>
          <SidebarMenuSub>
            {children.map((child) => (
              <li key={child.address}>
                <SidebarMenuButton asChild isActive={isActiveAt(pathname, child.address)} className="h-7">
                  <NavLink to={child.address}>
                    <span>{child.label}</span>
                  </NavLink>
                </SidebarMenuButton>
              </li>
            ))}
          </SidebarMenuSub>
        </CollapsibleContent>
      </SidebarMenuItem>
    </Collapsible>
  );
}

export function AdminSideMenu() {
  const { pathname } = useLocation();
  const { state } = useSidebar();
  const [openGroups] = useState(() => groupsOpenAt(pathname));
  return (
    <Sidebar collapsible="icon" aria-label="Menu do painel">
      <SidebarHeader className={cn("flex-row items-center justify-between", state === "collapsed" && "flex-col")}>
        {state === "expanded" ? <LogoFullW className="h-8 text-foreground" /> : <OxelIcon className="size-7" />}
        <SidebarTrigger className="size-7" />
      </SidebarHeader>
      <SidebarContent>
        <SidebarGroup>
          <SidebarMenu>
            {ADMIN_MENU.map((entry) =>
              entry.address ? (
                <MenuLink key={entry.label} entry={{ ...entry, address: entry.address }} pathname={pathname} />
              ) : (
                <MenuGroup key={entry.label} entry={entry} pathname={pathname} startsOpen={openGroups.includes(entry.label)} />
              ),
            )}
          </SidebarMenu>
        </SidebarGroup>
      </SidebarContent>
      <SidebarFooter>
        <AdminAccountMenu />
      </SidebarFooter>
    </Sidebar>
  );
}
