// The enterprise settings frame: the title, the links to its sections and the section.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { NavLink, Outlet } from "react-router";
import { cn } from "../../kit/cn";
import { PageShell } from "../../kit/page/PageShell";
import { useIsOwner } from "../ownerRole";

interface SettingsLink {
  path: string;
  labelKey?: string;
  label: string;
  ownerOnly?: boolean;
}

const LINKS: readonly SettingsLink[] = [
  { path: "information", labelKey: "information_text", label: "Informações" },
  { path: "workspace", labelKey: "workspace_text", label: "Espaço de trabalho", ownerOnly: true },
  { path: "members", labelKey: "members_text", label: "Membros" },
  { path: "consumption", labelKey: "consumption_text", label: "Consumo" },
  { path: "forms", labelKey: "forms_text", label: "Formulários" },
  { path: "transactions", labelKey: "transactions_text", label: "Transações" },
  { path: "imports", labelKey: "imports", label: "Importações" },
  { path: "exports", labelKey: "exports", label: "Exportações" },
  { path: "oxel-connect", labelKey: "oxel_connect", label: "Oxel Connect" },
  { path: "whatsapp", labelKey: "whatsapp_text", label: "WhatsApp" },
  { path: "ai-agents", label: "Agentes de IA" },
  { path: "webhooks", labelKey: "webhooks_page_title", label: "Webhooks" },
  { path: "danger-zone", labelKey: "danger_zone", label: "Zona de perigo", ownerOnly: true },
];

export default function SettingsLayout() {
  const { t } = useTranslation();
  const isOwner = useIsOwner();
  const title = t("settings_text", "Configurações");
  return (
    <PageShell title={title} documentTitle={title} hideSearch>
      <nav aria-label={title} className="flex flex-wrap gap-1 border-b px-4 md:px-6">
        {LINKS.filter((link) => isOwner || !link.ownerOnly).map((link) => (
          <NavLink
            key={link.path}
            to={link.path}
            className={({ isActive }) =>
              cn(
                "relative inline-flex h-10 items-center px-2 text-sm font-medium text-muted-foreground hover:text-foreground",
                isActive && "text-foreground after:absolute after:inset-x-0 after:-bottom-px after:h-0.5 after:rounded-full after:bg-primary",
              )
            }
          >
            {link.labelKey ? t(link.labelKey, link.label) : link.label}
          </NavLink>
        ))}
      </nav>
      <div className="min-h-0 flex-1 overflow-y-auto">
        <Outlet />
      </div>
    </PageShell>
  );
}
