// The chat directories: a link per directory above the chosen one's list.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { NavLink, Outlet, useLocation } from "react-router";
import { cn } from "../../kit/cn";
import { CHAT_VARIANTS, type ChatVariant } from "../chat";
import { chatRootOf } from "./chatPaths";

const LABELS: Record<ChatVariant, readonly [string, string]> = {
  favorites: ["chat_page.sidebar.sections.favorites", "Favoritos"],
  people: ["chat_page.sidebar.sections.directs", "Conversas diretas"],
  environments: ["chat_page.sidebar.sections.environments", "Ambientes"],
  channels: ["chat_page.sidebar.sections.channel", "Canais"],
  connections: ["chat_page.sidebar.sections.connections", "Conexões externas"],
};

export default function ChatDirectoriesPage() {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const root = chatRootOf(pathname);
  return (
    <div data-page="chat-directories" className="flex min-h-0 flex-1 flex-col">
      <nav aria-label={t("chat_page.sidebar.nav.directories", "Diretórios")} className="flex gap-4 border-b px-4 pt-3 text-sm">
        {CHAT_VARIANTS.map((variant) => {
          const [key, fallback] = LABELS[variant];
          return (
            <NavLink
              key={variant}
              to={`${root}/directories/${variant}`}
              className={({ isActive }) => cn("border-b-2 border-transparent pb-2 text-muted-foreground", isActive && "border-primary text-foreground")}
            >
              {t(key, fallback)}
            </NavLink>
          );
        })}
      </nav>
      <Outlet />
    </div>
  );
}
