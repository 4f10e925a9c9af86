// The signed-in user's menu of the plain layouts: avatar, name and e-mail, the layout's own
// items and the sign-out.

import type { ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useAuth } from "../../core/session/AuthProvider";
import { Avatar } from "../../kit/avatar/Avatar";
import { cn } from "../../kit/cn";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuLabel, DropdownMenuSeparator, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";

export function UserMenu({ children, showName = false, className }: { children?: ReactNode; showName?: boolean; className?: string }) {
  const { t } = useTranslation();
  const { user, logoutContext } = useAuth();
  const name = user?.name ?? "";
  const email = user?.email ?? "";
  return (
    <DropdownMenu>
      <DropdownMenuTrigger className={cn("flex min-w-0 items-center gap-2 rounded-md p-1 text-left hover:bg-accent", className)} aria-label={name || t("account_user", "Conta")}>
        <Avatar person={user as Record<string, unknown> | null} size="sm" showTooltip={false} mergeMember={false} />
        {showName && (
          <span className="flex min-w-0 flex-col">
            <span className="truncate text-sm font-medium">{name}</span>
            <span className="truncate text-xs text-muted-foreground">{email}</span>
          </span>
        )}
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end" className="min-w-56">
        <DropdownMenuLabel className="flex flex-col">
          <span className="truncate">{name}</span>
          <span className="truncate text-xs font-normal text-muted-foreground">{email}</span>
        </DropdownMenuLabel>
        <DropdownMenuSeparator />
        {children}
        <DropdownMenuItem variant="destructive" onSelect={logoutContext}>
          {t("logut_account", "Sair")}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
