// The plain layout of the pages outside an enterprise (the first enterprise, the checkout
// result): a header with the logo and, when asked for, home, inbox, help and the user's menu.

import { Home, LifeBuoy } from "lucide-react";
import { Suspense, type ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link, Outlet, useNavigate } from "react-router";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { settings } from "../../core/settings";
import { Logo } from "../../kit/brand/logos";
import { PageSpinner } from "../../kit/feedback/skeletons";
import { DropdownMenuItem } from "../../kit/ui/dropdown-menu";
import { InboxButton } from "../frame/NavigationRail";
import { InboxPanel } from "../inbox/InboxPanel";
import { InboxPanelProvider } from "../inbox/InboxPanelProvider";
import { UserMenu } from "./UserMenu";

/** A header control to show, optionally with its own icon. */
type Shown = boolean | { icon: ReactNode };

export interface MainLayoutProps {
  showHome?: Shown;
  showNotifications?: Shown;
  showHelp?: Shown;
  showUser?: Shown;
}

const iconOf = (shown: Shown, fallback: ReactNode) => (typeof shown === "object" ? shown.icon : fallback);

function AccountItem() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid ?? "";
  return <DropdownMenuItem onSelect={() => void navigate(`/c/${enterpriseUuid}/profile/profile-user`)}>{t("account_user", "Conta")}</DropdownMenuItem>;
}

export function MainLayout({ showHome = false, showNotifications = false, showHelp = false, showUser = false }: MainLayoutProps) {
  const { t } = useTranslation();
  const round = "inline-flex size-9 items-center justify-center rounded-full hover:bg-white/10";
  return (
    <InboxPanelProvider>
      <div className="flex min-h-dvh flex-col">
        <header data-slot="main-layout-header" className="flex h-16 shrink-0 items-center gap-2 bg-primary px-4 text-primary-foreground">
          <Logo className="size-9" />
          <div className="flex-1" />
          {showHome && (
            <Link to="/" aria-label={t("home_text", "Início")} className={round}>
              {iconOf(showHome, <Home aria-hidden className="size-4" />)}
            </Link>
          )}
          {showNotifications && <InboxButton icon={typeof showNotifications === "object" ? showNotifications.icon : undefined} />}
          {showHelp && (
            <a href={settings.help_center_url} target="_blank" rel="noopener noreferrer" className="inline-flex items-center gap-1.5 rounded-md px-2 py-1 text-sm hover:bg-white/10">
              {iconOf(showHelp, <LifeBuoy aria-hidden className="size-4" />)}
              {t("support_text", "Suporte")}
            </a>
          )}
          {showUser && (
            <UserMenu>
              <AccountItem />
            </UserMenu>
          )}
        </header>
        <main className="flex min-h-0 flex-1 flex-col">
          <Suspense fallback={<PageSpinner />}>
            <Outlet />
          </Suspense>
        </main>
        {showNotifications && <InboxPanel />}
      </div>
    </InboxPanelProvider>
  );
}
