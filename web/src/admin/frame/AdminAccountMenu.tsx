// The account button at the bottom of the console's menu: the staff member's avatar, name
// and e-mail, and a menu to sign out of the console.

import { useNavigate } from "react-router";
import { Avatar } from "../../kit/avatar/Avatar";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuLabel, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";
import { SidebarMenu, SidebarMenuButton, SidebarMenuItem } from "../../kit/ui/sidebar";
import { ADMIN_LOGIN_PATH } from "../login/returnPath";
import { useAdminAuth } from "../session/AdminAuthProvider";

export function AdminAccountMenu() {
  const { user, logout } = useAdminAuth();
  const navigate = useNavigate();
  const name = user?.name || "Admin";
  const email = user?.email ?? "";

  const signOut = async () => {
    await logout();
    void navigate(ADMIN_LOGIN_PATH, { replace: true });
  };

  return (
    <SidebarMenu>
      <SidebarMenuItem>
        <DropdownMenu>
          <DropdownMenuTrigger asChild>
            <SidebarMenuButton aria-label="Conta" className="h-12 group-data-[collapsible=icon]:p-0!">
              <Avatar person={user} size="sm" showTooltip={false} mergeMember={false} />
              <span className="flex min-w-0 flex-col leading-tight">
                <span className="truncate font-medium">{name}</span>
                <span className="truncate text-xs text-muted-foreground">{email}</span>
              </span>
            </SidebarMenuButton>
          </DropdownMenuTrigger>
          <DropdownMenuContent side="top" align="start" className="min-w-56">
            <DropdownMenuLabel className="truncate font-normal text-muted-foreground">{email}</DropdownMenuLabel>
            <DropdownMenuItem onSelect={() => void signOut()}>Sair</DropdownMenuItem>
          </DropdownMenuContent>
        </DropdownMenu>
      </SidebarMenuItem>
    </SidebarMenu>
  );
}
