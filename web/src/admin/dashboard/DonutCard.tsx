// A donut of a total split by name: six coloured slices and "Outros", the total in the
// centre and a legend with the counts.

import { Cell, Pie, PieChart, ResponsiveContainer } from "recharts";
import type { QueryGroupState } from "../shared/queryGroup";
import { donutSlices } from "./chartData";
import { useNumberFormat } from "./formats";
import { MetricCard } from "./MetricCard";

const DONUT_HEIGHT = 200;

export interface DonutCardProps {
  title: string;
  subtitle: string;
  centreLabel: string;
  emptyText: string;
  total: number;
  entries: { name: string; value: number }[];
  state: QueryGroupState;
}

export function DonutCard({ title, subtitle, centreLabel, emptyText, total, entries, state }: DonutCardProps) {
  const formatNumber = useNumberFormat();
  const slices = donutSlices(entries);
  return (
    <MetricCard title={title} subtitle={subtitle} state={state}>
      {slices.length === 0 ? (
        <p className="py-8 text-center text-sm text-muted-foreground">{emptyText}</p>
      ) : (
        <div className="flex flex-col items-center gap-4 sm:flex-row">
          <div className="relative w-full max-w-[220px]">
            <ResponsiveContainer width="100%" height={DONUT_HEIGHT} initialDimension={{ width: 220, height: DONUT_HEIGHT }}>
              <PieChart>
                <Pie data={slices} dataKey="value" nameKey="name" innerRadius="62%" outerRadius="90%" stroke="none" isAnimationActive={false}>
                  {slices.map((slice) => (
                    <Cell key={slice.name} fill={slice.colour} />
                  ))}
                </Pie>
              </PieChart>
            </ResponsiveContainer>
            <div className="pointer-events-none absolute inset-0 flex flex-col items-center justify-center">
              <span className="font-display text-2xl font-semibold">{formatNumber(total)}</span>
              <span className="text-xs text-muted-foreground">{centreLabel}</span>
            </div>
          </div>
          <ul aria-label={`Legenda: ${title}`} className="flex w-full flex-col gap-1.5 text-sm">
            {slices.map((slice) => (
              <li key={slice.name} className="flex items-center gap-2">
                <span className="size-2.5 shrink-0 rounded-full" style={{ backgroundColor: slice.colour }} aria-hidden />
                <span className="min-w-0 flex-1 truncate">{slice.name}</span>
                <span className="tabular-nums text-muted-foreground">{formatNumber(slice.value)}</span>
              </li>
            ))}
          </ul>
        </div>
      )}
    </MetricCard>
  );
}
