// The console dashboard's figures, from the fixtures' `dashboard`:
// - `days`: one record per date (`date` "YYYY-MM-DD", and the counts `signups`, `logins`,
//   `churn`, `users`, `messages_sent`, `messages_received`, `connected_devices`, `ai_tokens`,
//   `ai_tokens_by_enterprise` (enterprise name → tokens) and `messages_by_number` (number id → sent));
// - `plans`: the active subscriptions by plan (`plan_name`, `count`), in the server's order;
// - `numbers`: the connected WhatsApp numbers with their enterprise and environment.
// Every path but the plans takes the period as `from` and `to` and answers the days inside it.

import { HttpError } from "../lib/http.mjs";
import { forStaff } from "./admin.mjs";

const DATE = /^\d{4}-\d{2}-\d{2}$/;
// Levels rather than flows: the period's figure is its last day's.
const LEVELS = new Set(["users", "connected_devices"]);

function periodOf(query) {
  const from = query.get("from");
  const to = query.get("to");
  if (!DATE.test(from ?? "") || !DATE.test(to ?? "")) throw new HttpError(422, { message: "from and to: dates as YYYY-MM-DD" });
  if (from > to) throw new HttpError(422, { message: "from: not after to" });
  return { from, to };
}

function daysIn(state, { from, to }) {
  return state.dashboard.days.filter((day) => day.date >= from && day.date <= to).sort((a, b) => a.date.localeCompare(b.date));
}

function seriesAnswer(days, figure) {
  const series = days.map((day) => ({ date: day.date, count: day[figure] ?? 0 }));
  const counts = series.map((point) => point.count);
  const total = LEVELS.has(figure) ? (counts.at(-1) ?? 0) : counts.reduce((sum, count) => sum + count, 0);
  return { total, series };
}

/** Sums a per-day breakdown (key → amount) over the days. */
function sumBreakdown(days, field) {
  const sums = new Map();
  for (const day of days) {
    for (const [key, amount] of Object.entries(day[field] ?? {})) sums.set(key, (sums.get(key) ?? 0) + amount);
  }
  return sums;
}

function periodRoute(router, path, answer) {
  router.get(
    `/admin/dashboard/${path}`,
    forStaff(({ state, query }) => {
      const period = periodOf(query);
      return { status: 200, body: answer(daysIn(state, period), state, period) };
    }),
  );
}

function numbersAnswer(days, state, { from, to }) {
  const sent = sumBreakdown(days, "messages_by_number");
  const dayCount = Math.round((Date.parse(to) - Date.parse(from)) / 86_400_000) + 1;
  return {
    numbers: state.dashboard.numbers.map((number) => {
      const total = sent.get(String(number.id)) ?? 0;
      return { ...number, messages_sent_total: total, messages_sent_avg_per_day: Math.round((total / dayCount) * 10) / 10 };
    }),
  };
}

function aiByEnterpriseAnswer(days) {
  const enterprises = [...sumBreakdown(days, "ai_tokens_by_enterprise")]
    .map(([name, tokens]) => ({ enterprise_name: name, total_tokens: tokens }))
    .sort((a, b) => b.total_tokens - a.total_tokens);
  return { total_tokens: enterprises.reduce((sum, enterprise) => sum + enterprise.total_tokens, 0), enterprises };
}

export function adminDashboardRoutes(router) {
  periodRoute(router, "signups", (days) => seriesAnswer(days, "signups"));
  periodRoute(router, "logins", (days) => seriesAnswer(days, "logins"));
  periodRoute(router, "churn", (days) => seriesAnswer(days, "churn"));
  periodRoute(router, "growth", (days) => ({ metrics: { users: seriesAnswer(days, "users") } }));
  periodRoute(router, "whatsapp", (days) => ({
    metrics: {
      messages_sent: seriesAnswer(days, "messages_sent"),
      messages_received: seriesAnswer(days, "messages_received"),
      connected_devices: seriesAnswer(days, "connected_devices"),
    },
  }));
  periodRoute(router, "whatsapp-numbers", numbersAnswer);
  periodRoute(router, "ai-usage", (days) => seriesAnswer(days, "ai_tokens"));
  periodRoute(router, "ai-usage-by-enterprise", aiByEnterpriseAnswer);

  router.get(
    "/admin/dashboard/subscriptions-by-plan",
    forStaff(({ state }) => {
      const plans = state.dashboard.plans;
      return { status: 200, body: { total: plans.reduce((sum, plan) => sum + plan.count, 0), plans } };
    }),
  );
}
