// What each kind of plan offers: a header and the bullets, as translation keys with
// their Portuguese defaults.

import type { PlanKind } from "./planOffer";

interface Text {
  key: string;
  text: string;
}

export interface PlanBenefits {
  header: Text | null;
  bullets: readonly Text[];
}

const bullets = (prefix: string, first: number, texts: readonly string[]): Text[] =>
  texts.map((text, index) => ({ key: `${prefix}_${first + index}`, text }));

export const PLAN_BENEFITS: Readonly<Record<PlanKind, PlanBenefits>> = {
  free: {
    header: null,
    bullets: bullets("benefit_free", 1, [
      "Até 2 membros",
      "Ambientes ilimitados",
      "Kanban, lista e calendário",
      "Chat com a equipe",
      "Notas e pastas",
      "Subtarefas e checklists",
      "Anexos nas tarefas",
      "Aplicativo para desktop",
      "Histórico de 7 dias",
    ]),
  },
  starter: {
    header: { key: "plan_includes_header", text: "O plano inclui:" },
    bullets: bullets("benefit_starter", 1, ["Até 10 membros", "Campos personalizados", "Histórico de 30 dias"]),
  },
  business: {
    header: { key: "plan_everything_in_starter_plus", text: "Tudo do Starter, mais:" },
    bullets: bullets("benefit_business", 2, [
      "Membros ilimitados",
      "Automações de WhatsApp",
      "Relatórios avançados",
      "Formulários personalizados",
      "Campos personalizados ilimitados",
      "Histórico de atividades completo",
      "Permissões por ambiente",
      "Suporte prioritário",
      "Gerente de sucesso dedicado",
    ]),
  },
  enterprise: {
    header: { key: "plan_everything_in_business_plus", text: "Tudo do Business, mais:" },
    bullets: bullets("benefit_enterprise", 2, [
      "Vários números de WhatsApp",
      "Agentes de IA",
      "Armazenamento ilimitado",
      "Webhooks e integrações",
      "Conexões entre empresas",
      "Domínio próprio nos formulários",
      "Controle de acesso avançado",
      "Treinamento da equipe",
      "Acordo de nível de serviço",
    ]),
  },
};

export const PLAN_TAGLINES: Readonly<Record<PlanKind, Text>> = {
  free: { key: "plan_tagline_free", text: "Para experimentar o Oxel" },
  starter: { key: "plan_tagline_starter", text: "Para pequenas equipes" },
  business: { key: "plan_tagline_business", text: "Para equipes que querem crescer" },
  enterprise: { key: "plan_tagline_enterprise", text: "Para empresas com operações complexas" },
};
