// A card with one series: its total for the period and a monotone area in the card's colour.

import { useId } from "react";
import { Area, AreaChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import type { QueryGroupState } from "../shared/queryGroup";
import { dayMonth, dayMonthYear } from "../shared/localDates";
import type { SeriesAnswer } from "./dashboardApi";
import { periodText, useNumberFormat } from "./formats";
import { MetricCard } from "./MetricCard";
import type { Period } from "./period";

export const CHART_HEIGHT = 240;
export const CHART_INITIAL_SIZE = { width: 600, height: CHART_HEIGHT };

export interface AreaChartCardProps {
  title: string;
  seriesName: string;
  colour: string;
  answer: SeriesAnswer | undefined;
  state: QueryGroupState;
  period: Period;
}

export function AreaChartCard({ title, seriesName, colour, answer, state, period }: AreaChartCardProps) {
  const formatNumber = useNumberFormat();
  const fadeId = useId();
  return (
    <MetricCard title={title} state={state}>
      <p className="font-display text-3xl font-semibold">{formatNumber(answer?.total ?? 0)}</p>
      <p className="mb-4 text-sm text-muted-foreground">no período ({periodText(period)})</p>
      <ResponsiveContainer width="100%" height={CHART_HEIGHT} initialDimension={CHART_INITIAL_SIZE}>
        <AreaChart data={answer?.series ?? []} margin={{ left: -16, right: 8 }}>
          <defs>
            <linearGradient id={fadeId} x1="0" y1="0" x2="0" y2="1">
              <stop offset="0%" stopColor={colour} stopOpacity={0.4} />
              <stop offset="100%" stopColor={colour} stopOpacity={0} />
            </linearGradient>
          </defs>
          <CartesianGrid vertical={false} strokeDasharray="3 3" />
          <XAxis dataKey="date" tickFormatter={dayMonth} tickLine={false} axisLine={false} />
          <YAxis allowDecimals={false} tickLine={false} axisLine={false} />
          <Tooltip
            labelFormatter={(label) => dayMonthYear(String(label))}
            formatter={(value) => [formatNumber(Number(value)), seriesName]}
          />
          <Area type="monotone" dataKey="count" name={seriesName} stroke={colour} fill={`url(#${fadeId})`} strokeWidth={2} />
        </AreaChart>
      </ResponsiveContainer>
    </MetricCard>
  );
}
