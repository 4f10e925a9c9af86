// The calendar section: which calendars the user's task calendar shows. The private
// calendar and every environment of the folder answer's top level and top-level folders
// can be hidden; an environment can be removed from the list and added back.

import { useQuery } from "@tanstack/react-query";
import { ChevronRight, Eye, EyeOff, Lock, Plus, X } from "lucide-react";
import { useMemo, type ReactNode } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useCalendarVisibility } from "../../../cards/calendarVisibility";
import type { Environment } from "../../../core/currentEnvironment/environment";
import { useOptionalEnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { useAuth } from "../../../core/session/AuthProvider";
import { EnvironmentIcon, foldersQuery } from "../../../environments/environmentFolders";
import type { FolderAnswer } from "../../../environments/environmentRecords";
import { cn } from "../../../kit/cn";
import { Collapsible, CollapsibleContent, CollapsibleTrigger } from "../../../kit/ui/collapsible";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../../kit/ui/dropdown-menu";
import { SidebarGroup, SidebarGroupLabel, SidebarMenu, SidebarMenuItem, useSidebar } from "../../../kit/ui/sidebar";
import { Switch } from "../../../kit/ui/switch";

/** The environments of the top level and of the top-level folders, each once. */
export function calendarEnvironments(answer: FolderAnswer | null | undefined): Environment[] {
  const tops = (answer?.folders ?? []).map((entry) => entry.folder).filter(Boolean);
  const all = [...(answer?.environments ?? []), ...tops.flatMap((folder) => folder.environments ?? [])];
  return all.filter((environment, index) => all.findIndex((other) => other.id === environment.id) === index);
}

/** A collapsed sidebar's icon that toggles one calendar. */
function IconToggle({ label, shown, onToggle, children }: { label: string; shown: boolean; onToggle: () => void; children: ReactNode }) {
  return (
    <SidebarMenuItem>
      <button
        type="button"
        title={label}
        aria-label={label}
        aria-pressed={shown}
        className={cn("flex size-8 items-center justify-center rounded-md hover:bg-sidebar-accent", !shown && "opacity-40")}
        onClick={onToggle}
      >
        {children}
      </button>
    </SidebarMenuItem>
  );
}

function Row({ label, icon, shown, onToggle, onRemove }: { label: string; icon: ReactNode; shown: boolean; onToggle: () => void; onRemove?: () => void }) {
  return (
    <SidebarMenuItem className="flex items-center gap-2 rounded-md px-2 py-1 text-sm hover:bg-sidebar-accent">
      {icon}
      <span className={cn("flex-1 truncate", !shown && "text-muted-foreground")}>{label}</span>
      {onRemove && (
        <button type="button" aria-label={`Remover ${label}`} className="rounded p-0.5 opacity-0 group-hover/menu-item:opacity-100 focus:opacity-100" onClick={onRemove}>
          <X aria-hidden className="size-3.5" />
        </button>
      )}
      <Switch aria-label={label} checked={shown} onCheckedChange={onToggle} />
    </SidebarMenuItem>
  );
}

export function CalendarList() {
  const { t } = useTranslation();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const userId = useAuth().user?.id;
  const { state } = useSidebar();
  const folders = useQuery(foldersQuery(enterpriseId, userId));
  const environments = useMemo(() => calendarEnvironments(folders.data), [folders.data]);
  const visibility = useCalendarVisibility(enterpriseId);
  const listed = environments.filter((environment) => !visibility.isEnvRemoved(environment.id));
  const removed = environments.filter((environment) => visibility.isEnvRemoved(environment.id));
  const privateLabel = t("calendar_sidebar.private", "Calendário privado");

  if (state === "collapsed") {
    return (
      <SidebarGroup>
        <SidebarMenu aria-label={t("calendar_sidebar.title", "Meus calendários")}>
          <IconToggle label={privateLabel} shown={visibility.isPrivateEnabled} onToggle={visibility.togglePrivate}>
            <Lock aria-hidden className="size-4" />
          </IconToggle>
          {listed.map((environment) => (
            <IconToggle key={environment.id} label={environment.name} shown={visibility.isEnvEnabled(environment.id)} onToggle={() => visibility.toggleEnv(environment.id)}>
              <EnvironmentIcon environment={environment} />
            </IconToggle>
          ))}
        </SidebarMenu>
      </SidebarGroup>
    );
  }

  const anyShown = listed.some((environment) => visibility.isEnvEnabled(environment.id));
  return (
    <SidebarGroup>
      <SidebarGroupLabel>{t("calendar_sidebar.title", "Meus calendários")}</SidebarGroupLabel>
      <SidebarMenu>
        <Row label={privateLabel} icon={<Lock aria-hidden className="size-4" />} shown={visibility.isPrivateEnabled} onToggle={visibility.togglePrivate} />
      </SidebarMenu>
      <Collapsible defaultOpen className="group/collapsible mt-2">
        <div className="flex items-center justify-between">
          <CollapsibleTrigger className="flex items-center gap-1 px-2 py-1 text-xs font-medium text-sidebar-foreground/70">
            <ChevronRight aria-hidden className="size-3 transition-transform group-data-[state=open]/collapsible:rotate-90" />
            {t("calendar_sidebar.environments", "Ambientes")}
          </CollapsibleTrigger>
          <button
            type="button"
            aria-label={t("calendar_sidebar.toggle_all", "Mostrar/ocultar todos")}
            title={t("calendar_sidebar.toggle_all", "Mostrar/ocultar todos")}
            className="rounded p-1 hover:bg-sidebar-accent"
            onClick={() =>
              visibility.setEnvsEnabled(
                listed.map((environment) => environment.id),
                !anyShown,
              )
            }
          >
            {anyShown ? <EyeOff aria-hidden className="size-3.5" /> : <Eye aria-hidden className="size-3.5" />}
          </button>
        </div>
        <CollapsibleContent>
          <SidebarMenu aria-label={t("calendar_sidebar.environments", "Ambientes")}>
            {listed.map((environment) => (
              <Row
                key={environment.id}
                label={environment.name}
                icon={<EnvironmentIcon environment={environment} />}
                shown={visibility.isEnvEnabled(environment.id)}
                onToggle={() => visibility.toggleEnv(environment.id)}
                onRemove={() => visibility.removeEnv(environment.id)}
              />
            ))}
          </SidebarMenu>
          <DropdownMenu>
            <DropdownMenuTrigger asChild>
              <button type="button" className="mt-1 flex w-full items-center gap-2 rounded-md px-2 py-1 text-xs text-muted-foreground hover:bg-sidebar-accent">
                <Plus aria-hidden className="size-3.5" />
                {t("calendar_sidebar.add_environment", "Adicionar ambiente")}
              </button>
            </DropdownMenuTrigger>
            <DropdownMenuContent align="start">
              {removed.length === 0 ? (
                <DropdownMenuItem disabled>{t("calendar_sidebar.no_removed", "Nenhum ambiente removido")}</DropdownMenuItem>
              ) : (
                removed.map((environment) => (
                  <DropdownMenuItem key={environment.id} onSelect={() => visibility.restoreEnv(environment.id)}>
                    <EnvironmentIcon environment={environment} />
                    {environment.name}
                  </DropdownMenuItem>
                ))
              )}
            </DropdownMenuContent>
          </DropdownMenu>
        </CollapsibleContent>
      </Collapsible>
    </SidebarGroup>
  );
}
