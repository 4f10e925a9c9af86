// The dashboard's read-only endpoints through the console's client, one query each, under
// ["admin", "dashboard", name, period]. Each stays fresh for a minute and keeps showing the
// previous period's answer while the new one loads.

import { keepPreviousData, queryOptions } from "@tanstack/react-query";
import { adminHttpClient } from "../adminHttpClient";
import { ADMIN_QUERY_ROOT } from "../adminQueries";
import type { Period } from "./period";

const FRESH_MS = 60_000;

export interface SeriesPoint {
  date: string;
  count: number;
}

export interface SeriesAnswer {
  total: number;
  series: SeriesPoint[];
}

export interface WhatsAppAnswer {
  metrics: { messages_sent: SeriesAnswer; messages_received: SeriesAnswer; connected_devices: SeriesAnswer };
}

export interface ConnectedNumber {
  id: number | string;
  enterprise_name: string;
  enterprise_photo_url?: string | null;
  enterprise_color?: string | null;
  environment_name?: string | null;
  environment_photo?: string | null;
  environment_color?: string | null;
  messages_sent_avg_per_day: number;
  messages_sent_total: number;
}

export interface PlansAnswer {
  total: number;
  plans: { plan_name: string; count: number }[];
}

export interface AiByEnterpriseAnswer {
  total_tokens: number;
  enterprises: { enterprise_name: string; total_tokens: number }[];
}

interface PeriodAnswers {
  signups: SeriesAnswer;
  logins: SeriesAnswer;
  churn: SeriesAnswer;
  growth: { metrics: { users: SeriesAnswer } };
  whatsapp: WhatsAppAnswer;
  "whatsapp-numbers": { numbers: ConnectedNumber[] };
  "ai-usage": SeriesAnswer;
  "ai-usage-by-enterprise": AiByEnterpriseAnswer;
}

export type PeriodMetric = keyof PeriodAnswers;

function fetchMetric<T>(name: string, params?: Period): Promise<T> {
  return adminHttpClient.get<T>(`/admin/dashboard/${name}`, { params }).then((answer) => answer.data);
}

export function periodQuery<Name extends PeriodMetric>(name: Name, period: Period) {
  return queryOptions({
    queryKey: [ADMIN_QUERY_ROOT, "dashboard", name, period] as const,
    queryFn: () => fetchMetric<PeriodAnswers[Name]>(name, period),
    staleTime: FRESH_MS,
    placeholderData: keepPreviousData,
  });
}

export function subscriptionsQuery() {
  return queryOptions({
    queryKey: [ADMIN_QUERY_ROOT, "dashboard", "subscriptions-by-plan"] as const,
    queryFn: () => fetchMetric<PlansAnswer>("subscriptions-by-plan"),
    staleTime: FRESH_MS,
  });
}
