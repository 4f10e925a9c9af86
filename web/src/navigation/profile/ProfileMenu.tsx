// The profile and enterprise menu: in the sidebar footer, and compact in the phone rail.
// Every way out of the menu closes all its menus first and acts 200 ms later.

import { Check } from "lucide-react";
import { useCallback, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useNavigate } from "react-router";
import { DoNotDisturbScheduledConfirm } from "../../chat/DoNotDisturbScheduledConfirm";
import { runWithViewTransition, useDoNotDisturbControl } from "../../chat/doNotDisturb";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { MemberHiddenGate } from "../../core/enterprise/MemberHiddenGate";
import { SUPPORTED_LANGUAGES } from "../../core/i18n/languages";
import { setUserLanguage } from "../../core/i18n/userLanguage";
import { useAuth } from "../../core/session/AuthProvider";
import { useTheme } from "../../core/theme/ThemeProvider";
import { saveUserTheme } from "../../core/theme/themeQuery";
import { THEMES, type Theme } from "../../core/theme/themes";
import { Avatar } from "../../kit/avatar/Avatar";
import { PresenceDot } from "../../kit/avatar/PresenceDot";
import { cn } from "../../kit/cn";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuSeparator,
  DropdownMenuSub,
  DropdownMenuSubContent,
  DropdownMenuSubTrigger,
  DropdownMenuTrigger,
} from "../../kit/ui/dropdown-menu";
import { useSidebar } from "../../kit/ui/sidebar";
import { Skeleton } from "../../kit/ui/skeleton";
import { Switch } from "../../kit/ui/switch";
import { Tooltip, TooltipContent, TooltipProvider, TooltipTrigger } from "../../kit/ui/tooltip";
import { InviteMembers } from "../../settings/InviteMembers";
import { EnterpriseSubMenu } from "./EnterpriseSubMenu";
import { languageName, menuPresence } from "./profileMenuRules";
import { useEnterpriseSwitch } from "./useEnterpriseSwitch";

export const MENU_ACTION_DELAY_MS = 200;

const THEME_LABELS: Record<Theme, [string, string]> = {
  light: ["theme_option_light", "Claro"],
  dark: ["theme_option_dark", "Escuro"],
  system: ["theme_option_system", "Sistema"],
};

function ThemeSubMenu() {
  const { t } = useTranslation();
  const { theme, setTheme } = useTheme();
  const choose = (next: Theme) => {
    runWithViewTransition(() => setTheme(next));
    void saveUserTheme(next);
  };
  const current = THEMES.find((option) => option === theme);
  return (
    <DropdownMenuSub>
      <DropdownMenuSubTrigger>
        {t("theme", "Tema")}: {current ? t(...THEME_LABELS[current]) : ""}
      </DropdownMenuSubTrigger>
      <DropdownMenuSubContent>
        {THEMES.map((option) => (
          <DropdownMenuItem key={option} onSelect={() => choose(option)}>
            {t(...THEME_LABELS[option])}
            {option === current && <Check aria-hidden className="ml-auto" />}
          </DropdownMenuItem>
        ))}
      </DropdownMenuSubContent>
    </DropdownMenuSub>
  );
}

function LanguageSubMenu() {
  const { t, i18n } = useTranslation();
  const current = i18n.resolvedLanguage ?? i18n.language;
  return (
    <DropdownMenuSub>
      <DropdownMenuSubTrigger>
        {t("language_label", "Idioma")}: {languageName(current)}
      </DropdownMenuSubTrigger>
      <DropdownMenuSubContent>
        {SUPPORTED_LANGUAGES.map((tag) => (
          <DropdownMenuItem key={tag} onSelect={() => void setUserLanguage(tag)}>
            {languageName(tag)}
            {languageName(tag) === languageName(current) && <Check aria-hidden className="ml-auto" />}
          </DropdownMenuItem>
        ))}
      </DropdownMenuSubContent>
    </DropdownMenuSub>
  );
}

export function ProfileMenu({ compact = false }: { compact?: boolean }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { user, logoutContext } = useAuth();
  const { enterprise, isEnterpriseLoading, isManualEnterpriseSwitching } = useEnterpriseContext();
  const { state } = useSidebar();
  const dnd = useDoNotDisturbControl();
  const [open, setOpen] = useState(false);
  const [inviting, setInviting] = useState(false);
  const [confirmingDnd, setConfirmingDnd] = useState(false);
  const closeMenus = useCallback(() => setOpen(false), []);
  const enterpriseSwitch = useEnterpriseSwitch(closeMenus);

  const closeThen = (action: () => void) => {
    closeMenus();
    setTimeout(action, MENU_ACTION_DELAY_MS);
  };
  const goTo = (path: string) => closeThen(() => void navigate(path));
  const goToEnterprise = (path: string) => goTo(`/c/${enterprise?.uuid ?? ""}/${path}`);

  const changeDnd = (next: boolean) => {
    if (!next && dnd.isScheduledActive) {
      closeMenus();
      setConfirmingDnd(true);
    } else void dnd.toggle(next);
  };

  const placeholder = isEnterpriseLoading && !isManualEnterpriseSwitching && !enterprise;
  const expanded = !compact && state === "expanded";
  const name = user?.name ?? "";

  const trigger = (
    <DropdownMenuTrigger
      disabled={placeholder || enterpriseSwitch.switching}
      aria-label={name || t("my_account", "Minha conta")}
      data-slot="profile-menu-trigger"
      className={cn("flex min-w-0 items-center gap-2 rounded-md p-1 text-left hover:bg-accent disabled:opacity-60", expanded && "w-full")}
    >
      {placeholder ? (
        <Skeleton data-slot="profile-menu-placeholder" className="size-8 rounded-full" />
      ) : (
        <span className="relative inline-flex shrink-0">
          <Avatar person={user} size="md" showTooltip={false} mergeMember={false} />
          <PresenceDot status={menuPresence(user)} />
        </span>
      )}
      {expanded && <span className="truncate text-sm font-medium">{name}</span>}
    </DropdownMenuTrigger>
  );

  return (
    <div data-slot="profile-menu" data-compact={compact}>
      <DropdownMenu open={open} onOpenChange={setOpen}>
        {state === "collapsed" && !compact ? (
          <TooltipProvider>
            <Tooltip>
              <TooltipTrigger asChild>{trigger}</TooltipTrigger>
              <TooltipContent side="right">{enterprise?.name ?? t("my_companies", "Meus espaços de trabalho")}</TooltipContent>
            </Tooltip>
          </TooltipProvider>
        ) : (
          trigger
        )}
        <DropdownMenuContent side={compact ? "bottom" : "top"} align={compact ? "end" : "start"} className="w-64">
          <DropdownMenuItem onSelect={() => goToEnterprise("profile/profile-user")} className="items-center">
            <Avatar person={user} size="md" showTooltip={false} mergeMember={false} />
            <span className="flex min-w-0 flex-col">
              <span className="truncate font-medium">{name}</span>
              <span className="truncate text-xs text-muted-foreground">{user?.email}</span>
            </span>
          </DropdownMenuItem>
          <DropdownMenuSeparator />
          <DropdownMenuItem
            role="menuitemcheckbox"
            aria-checked={dnd.effectiveDnd}
            onSelect={(event) => {
              event.preventDefault();
              changeDnd(!dnd.effectiveDnd);
            }}
          >
            {t("dnd_mode", "Modo não perturbe")}
            <Switch checked={dnd.effectiveDnd} tabIndex={-1} aria-hidden className="pointer-events-none ml-auto" />
          </DropdownMenuItem>
          <DropdownMenuItem onSelect={() => goToEnterprise("profile/profile-user")}>{t("my_account", "Minha conta")}</DropdownMenuItem>
          <ThemeSubMenu />
          <LanguageSubMenu />
          <DropdownMenuSeparator />
          <EnterpriseSubMenu onNavigate={goTo} enterpriseSwitch={enterpriseSwitch} />
          <MemberHiddenGate>
            <DropdownMenuItem onSelect={() => goToEnterprise("settings")}>{t("settings_text", "Configurações")}</DropdownMenuItem>
            <DropdownMenuItem onSelect={() => goToEnterprise("settings/transactions")}>{t("billing", "Faturamento")}</DropdownMenuItem>
            <DropdownMenuItem onSelect={() => closeThen(() => setInviting(true))}>{t("invite_member", "Convidar membro")}</DropdownMenuItem>
          </MemberHiddenGate>
          <DropdownMenuSeparator />
          <DropdownMenuItem variant="destructive" onSelect={() => closeThen(logoutContext)}>
            {t("logut_account", "Sair")}
          </DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>
      <DoNotDisturbScheduledConfirm open={confirmingDnd} onOpenChange={setConfirmingDnd} onConfirm={() => void dnd.toggle(false)} />
      <InviteMembers open={inviting} setOpen={setInviting} />
    </div>
  );
}
