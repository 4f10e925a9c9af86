// The sidebar's width in pixels, kept in local storage; a stored width outside the
// allowed range is ignored.

import { readLocal, writeLocal } from "../../kit/storage";

export const SIDEBAR_WIDTH_KEY = "oxel:sidebar-width";
export const DEFAULT_SIDEBAR_WIDTH = 272;
export const MIN_SIDEBAR_WIDTH = 170;
export const MAX_SIDEBAR_WIDTH = 322;

export function readSidebarWidth(): number {
  const stored = Number(readLocal(SIDEBAR_WIDTH_KEY) ?? Number.NaN);
  return Number.isFinite(stored) && stored >= MIN_SIDEBAR_WIDTH && stored <= MAX_SIDEBAR_WIDTH ? stored : DEFAULT_SIDEBAR_WIDTH;
}

export function writeSidebarWidth(width: number): void {
  writeLocal(SIDEBAR_WIDTH_KEY, String(Math.round(width)));
}
