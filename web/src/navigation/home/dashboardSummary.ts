// The dashboard's summary (GET /dashboard/info) as a query that is repeated every 10
// seconds and on focus, read so that missing fields count as 0 or as empty lists, and
// completed with the environments' colours and photos from the folder answer.

import { queryOptions, skipToken } from "@tanstack/react-query";
import { apiClient } from "../../core/http/clients";
import type { Environment } from "../../core/currentEnvironment/environment";
import { isRecord } from "../../kit/isRecord";

export interface DashboardEnvironment {
  id?: number;
  name?: string;
  color?: string | null;
  photo?: string | null;
  uuid?: string;
  [field: string]: unknown;
}

export interface DashboardCard {
  id: number | string;
  uuid?: string | null;
  title?: string;
  /** Local time "yyyy-MM-dd HH:mm:ss". */
  due_start?: string | null;
  is_overdue?: unknown;
  priority?: string | null;
  started_at?: string | null;
  finished_at?: string | null;
  updated_at?: string | null;
  pipeline?: { name?: string | null } | null;
  is_private?: unknown;
  environment?: DashboardEnvironment | null;
  [field: string]: unknown;
}

export interface DashboardSummary {
  pending_cards: number;
  progress_cards: number;
  unread_messages: number;
  meets: DashboardCard[];
  agenda: DashboardCard[];
  priorities: DashboardCard[];
  my_tasks_style?: Record<string, unknown>;
}

export const DASHBOARD_POLL_MS = 10_000;
const FRESH_MS = 5_000;

const count = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : Number(value) || 0);
const cards = (value: unknown): DashboardCard[] => (Array.isArray(value) ? value.filter((card) => typeof card === "object" && card !== null) : []);

export function readDashboardSummary(answer: unknown): DashboardSummary {
  const data = isRecord(answer) && isRecord(answer.data) ? answer.data : {};
  const summary: DashboardSummary = {
    pending_cards: count(data.pending_cards),
    progress_cards: count(data.progress_cards),
    unread_messages: count(data.unread_messages),
    meets: cards(data.meets),
    agenda: cards(data.agenda),
    priorities: cards(data.priorities),
  };
  if (isRecord(data.my_tasks_style)) summary.my_tasks_style = data.my_tasks_style;
  return summary;
}

export async function fetchDashboardSummary(enterpriseUuid: string, userId: number): Promise<DashboardSummary> {
  const { data } = await apiClient.get("/dashboard/info", { params: { enterprise_uuid: enterpriseUuid, user_id: userId } });
  return readDashboardSummary(data);
}

export const dashboardKey = (userId: number | undefined, enterpriseUuid: string | undefined) => ["dashboard-info", userId, enterpriseUuid] as const;

export const dashboardSummaryQuery = (userId: number | undefined, enterprise: { id?: number; uuid?: string } | null) => {
  const uuid = enterprise?.uuid;
  const ready = userId !== undefined && uuid !== undefined && enterprise?.id !== undefined;
  return queryOptions({
    queryKey: dashboardKey(userId, uuid),
    queryFn: ready ? () => fetchDashboardSummary(uuid, userId) : skipToken,
    refetchInterval: DASHBOARD_POLL_MS,
    refetchOnWindowFocus: "always",
    staleTime: FRESH_MS,
  });
};

/** The summary's cards whose environment is a top-level one of the folder answer take its colour, photo and uuid. */
export function enrichSummary(summary: DashboardSummary, environments: readonly Environment[] | undefined): DashboardSummary {
  if (!environments?.length) return summary;
  const byId = new Map(environments.map((environment) => [environment.id, environment]));
  const enrich = (card: DashboardCard): DashboardCard => {
    const found = card.environment?.id === undefined ? undefined : byId.get(card.environment.id);
    if (!found) return card;
    return { ...card, environment: { ...card.environment, color: found.color, photo: found.photo, uuid: found.uuid } };
  };
  return { ...summary, meets: summary.meets.map(enrich), agenda: summary.agenda.map(enrich), priorities: summary.priorities.map(enrich) };
}
