// A card with several series as lines, each behind a check box with its total; at least
// one line stays checked.

import { useState } from "react";
import { CartesianGrid, Line, LineChart, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { Checkbox } from "../../kit/ui/checkbox";
import type { QueryGroupState } from "../shared/queryGroup";
import { dayMonth, dayMonthYear } from "../shared/localDates";
import { CHART_HEIGHT, CHART_INITIAL_SIZE } from "./AreaChartCard";
import { joinByDate } from "./chartData";
import type { SeriesAnswer } from "./dashboardApi";
import { useNumberFormat } from "./formats";
import { MetricCard } from "./MetricCard";

export interface LineMetric {
  key: string;
  label: string;
  colour: string;
  answer: SeriesAnswer | undefined;
}

export function MultiLineChartCard({ title, metrics, state }: { title: string; metrics: LineMetric[]; state: QueryGroupState }) {
  const formatNumber = useNumberFormat();
  const [checked, setChecked] = useState<ReadonlySet<string>>(() => new Set(metrics.map((metric) => metric.key)));
  const shown = metrics.filter((metric) => checked.has(metric.key));

  const toggle = (key: string, on: boolean) => {
    if (!on && checked.size === 1 && checked.has(key)) return;
    const next = new Set(checked);
    if (on) next.add(key);
    else next.delete(key);
    setChecked(next);
  };

  const data = joinByDate(Object.fromEntries(shown.map((metric) => [metric.key, metric.answer?.series ?? []])));
  return (
    <MetricCard title={title} state={state}>
      <div className="mb-4 flex flex-wrap gap-4">
        {metrics.map((metric) => (
          <label key={metric.key} className="flex items-center gap-2 text-sm">
            <Checkbox
              checked={checked.has(metric.key)}
              onCheckedChange={(value) => toggle(metric.key, value === true)}
              style={{ borderColor: metric.colour }}
            />
            <span className="size-2.5 rounded-full" style={{ backgroundColor: metric.colour }} aria-hidden />
            <span>
              {metric.label} ({formatNumber(metric.answer?.total ?? 0)})
            </span>
          </label>
        ))}
      </div>
      <ResponsiveContainer width="100%" height={CHART_HEIGHT} initialDimension={CHART_INITIAL_SIZE}>
        <LineChart data={data} margin={{ left: -16, right: 8 }}>
          <CartesianGrid vertical={false} strokeDasharray="3 3" />
          <XAxis dataKey="date" tickFormatter={dayMonth} tickLine={false} axisLine={false} />
          <YAxis allowDecimals={false} tickLine={false} axisLine={false} />
          <Tooltip labelFormatter={(label) => dayMonthYear(String(label))} formatter={(value, name) => [formatNumber(Number(value)), name]} />
          {shown.map((metric) => (
            <Line key={metric.key} type="monotone" dataKey={metric.key} name={metric.label} stroke={metric.colour} strokeWidth={2} dot={false} />
          ))}
        </LineChart>
      </ResponsiveContainer>
    </MetricCard>
  );
}
