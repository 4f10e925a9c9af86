// Care statuses of the clients' pipeline, with their route segments, labels and colours, and
// the onboarding stages.

export type CareStatus = "novo_cliente" | "em_atendimento" | "follow_up" | "concluido";

export interface CareStatusEntry {
  value: CareStatus;
  segment: string;
  label: string;
  dot: string;
}

const NEW_CLIENT: CareStatusEntry = { value: "novo_cliente", segment: "novo-cliente", label: "Novo cliente", dot: "bg-blue-500" };

export const CARE_STATUSES: readonly CareStatusEntry[] = [
  NEW_CLIENT,
  { value: "em_atendimento", segment: "em-atendimento", label: "Em atendimento", dot: "bg-amber-500" },
  { value: "follow_up", segment: "follow-up", label: "Follow-up", dot: "bg-violet-500" },
  { value: "concluido", segment: "concluido", label: "Concluído", dot: "bg-green-500" },
];

/** The status a route segment filters by; none for "todos" or any unknown segment. */
export function statusOfSegment(segment: string | undefined): CareStatusEntry | null {
  return CARE_STATUSES.find((entry) => entry.segment === segment) ?? null;
}

/** A row's status; an unknown one shows as "Novo cliente". */
export function careStatusOf(value: string | null | undefined): CareStatusEntry {
  return CARE_STATUSES.find((entry) => entry.value === value) ?? NEW_CLIENT;
}

export const ONBOARDING_STAGES: readonly { value: string; label: string }[] = [
  { value: "verify_email", label: "Verificar e-mail" },
  { value: "verify_phone", label: "Verificar telefone" },
  { value: "update_enterprise", label: "Dados da empresa" },
  { value: "invite_member", label: "Convidar membros" },
  { value: "create_environment", label: "Criar ambiente" },
  { value: "plan", label: "Plano" },
  { value: "completed", label: "Concluído" },
];

/** "Concluído" once the stage is "completed" or the onboarding has a completion date; "—" for an unknown stage. */
export function onboardingLabel(stage: string | null | undefined, completedAt: string | null | undefined): string {
  if (stage === "completed" || completedAt) return "Concluído";
  return ONBOARDING_STAGES.find((entry) => entry.value === stage)?.label ?? "—";
}
