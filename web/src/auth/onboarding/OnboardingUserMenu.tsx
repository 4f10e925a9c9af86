// The wizard's user menu: who is signed in, the way out to the enterprises page, the
// language, the user's enterprises and sign-out.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { EnterpriseSwitchItems } from "../../core/enterprise/EnterpriseSwitchItems";
import { useUserEnterprises } from "../../core/enterprise/enterpriseQueries";
import { currentLanguage, setUserLanguage } from "../../core/i18n/userLanguage";
import { useAuth } from "../../core/session/AuthProvider";
import { Avatar } from "../../kit/avatar/Avatar";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuSub,
  DropdownMenuSubContent,
  DropdownMenuSubTrigger,
  DropdownMenuTrigger,
} from "../../kit/ui/dropdown-menu";
import { exitOnboarding } from "./exitOnboarding";

const LANGUAGES = [
  { tag: "pt-BR", label: "Português (BR)" },
  { tag: "en", label: "English" },
] as const;

export function OnboardingUserMenu() {
  const { t } = useTranslation();
  const { user, logoutContext } = useAuth();
  const memberships = useUserEnterprises(user?.id).data ?? [];
  const speaking = currentLanguage();

  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <button type="button" aria-label={user?.name ?? ""} className="rounded-full">
          <Avatar person={user} size="md" mergeMember={false} />
        </button>
      </DropdownMenuTrigger>
      <DropdownMenuContent side="right" align="end" className="w-64">
        <DropdownMenuLabel className="flex flex-col">
          <span className="truncate">{user?.name}</span>
          <span className="truncate text-xs font-normal text-muted-foreground">{user?.email}</span>
        </DropdownMenuLabel>
        <DropdownMenuSeparator />
        <DropdownMenuItem onSelect={exitOnboarding}>{t("workspaces", "Espaços de trabalho")}</DropdownMenuItem>
        <DropdownMenuSub>
          <DropdownMenuSubTrigger>{t("language_label", "Idioma")}</DropdownMenuSubTrigger>
          <DropdownMenuSubContent>
            {LANGUAGES.map(({ tag, label }) => (
              <DropdownMenuItem key={tag} aria-checked={speaking.startsWith(tag.slice(0, 2))} onSelect={() => void setUserLanguage(tag)}>
                {label}
              </DropdownMenuItem>
            ))}
          </DropdownMenuSubContent>
        </DropdownMenuSub>
        {memberships.length > 0 && <DropdownMenuSeparator />}
        <EnterpriseSwitchItems memberships={memberships} />
        <DropdownMenuSeparator />
        <DropdownMenuItem variant="destructive" onSelect={logoutContext}>
          {t("logut_account", "Sair")}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
