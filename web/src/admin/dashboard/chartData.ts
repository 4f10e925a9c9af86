// What the page computes itself: the joined points of the multi-line charts and the
// slices of the donuts.

import type { SeriesPoint } from "./dashboardApi";

export type JoinedPoint = { date: string } & Record<string, number | string>;

/**
 * One point per date that any series has, in date order, with every series' count under
 * its key (0 where a series has no point for that date).
 */
export function joinByDate(seriesByKey: Record<string, readonly SeriesPoint[]>): JoinedPoint[] {
  const keys = Object.keys(seriesByKey);
  const points = new Map<string, JoinedPoint>();
  for (const key of keys) {
    for (const { date, count } of seriesByKey[key] ?? []) {
      const point = points.get(date) ?? { date, ...Object.fromEntries(keys.map((name) => [name, 0])) };
      point[key] = count;
      points.set(date, point);
    }
  }
  return [...points.values()].sort((a, b) => a.date.localeCompare(b.date));
}

export const SLICE_COLOURS = ["#3987e5", "#d95926", "#199e70", "#c98500", "#d55181", "#9085e9"] as const;
export const OTHERS_COLOUR = "#8a8a86";
export const OTHERS_LABEL = "Outros";

export interface Slice {
  name: string;
  value: number;
  colour: string;
}

/** The first six entries in the server's order with their colours, the rest summed into "Outros" when above 0. */
export function donutSlices(entries: readonly { name: string; value: number }[]): Slice[] {
  const shown = entries.slice(0, SLICE_COLOURS.length).map((entry, index) => ({ ...entry, colour: SLICE_COLOURS[index] ?? OTHERS_COLOUR }));
  const others = entries.slice(SLICE_COLOURS.length).reduce((sum, entry) => sum + entry.value, 0);
  return others > 0 ? [...shown, { name: OTHERS_LABEL, value: others, colour: OTHERS_COLOUR }] : shown;
}
