// The console's side menu: entries and groups in order, which entry is active at a path
// and which groups start open.

import { AppWindow, Bot, Building2, LayoutDashboard, LayoutTemplate, Users, type LucideIcon } from "lucide-react";

export interface AdminMenuLink {
  label: string;
  address: string;
}

export interface AdminMenuEntry {
  label: string;
  icon: LucideIcon;
  /** A link of its own, or a group of links. */
  address?: string;
  children?: AdminMenuLink[];
}

export const ADMIN_MENU: readonly AdminMenuEntry[] = [
  { label: "Dashboard", icon: LayoutDashboard, address: "/admin/dashboard" },
  { label: "Agente de IA", icon: Bot, address: "/admin/ai-agent" },
  {
    label: "Clientes",
    icon: Users,
    children: [
      { label: "Todos", address: "/admin/clientes/todos" },
      { label: "Novo cliente", address: "/admin/clientes/novo-cliente" },
      { label: "Em atendimento", address: "/admin/clientes/em-atendimento" },
      { label: "Follow-up", address: "/admin/clientes/follow-up" },
      { label: "Concluído", address: "/admin/clientes/concluido" },
    ],
  },
  { label: "Espaços de Trabalho", icon: Building2, address: "/admin/espacos" },
  { label: "Aplicativo", icon: AppWindow, children: [{ label: "Lançamentos", address: "/admin/releases" }] },
  {
    label: "Modelos",
    icon: LayoutTemplate,
    children: [
      { label: "Categorias", address: "/admin/models/categories" },
      { label: "Catálogo", address: "/admin/models/catalog" },
    ],
  },
];

/** The path is the address itself or lies below it. */
export function isActiveAt(pathname: string, address: string): boolean {
  return pathname === address || pathname.startsWith(`${address}/`);
}

/** The labels of the groups holding the active entry: those start open. */
export function groupsOpenAt(pathname: string, menu: readonly AdminMenuEntry[] = ADMIN_MENU): string[] {
  return menu.filter((entry) => entry.children?.some((child) => isActiveAt(pathname, child.address))).map((entry) => entry.label);
}
