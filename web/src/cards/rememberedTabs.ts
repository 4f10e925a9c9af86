// The task-details tab last chosen per card, kept in local storage under
// "oxel:card:last-tab" as {uuid: {tab, at}}. Read once into memory; entries older than
// 30 days are ignored, and only the 50 newest choices are kept. Sign-out forgets it.

import { readLocalJson, removeLocal, writeLocal } from "../kit/storage";
import { isRecord } from "../kit/isRecord";

export const REMEMBERED_TABS_KEY = "oxel:card:last-tab";
export const REMEMBERED_TABS_LIMIT = 50;
export const REMEMBERED_TAB_MAX_AGE_MS = 30 * 24 * 60 * 60 * 1000;

interface RememberedTab {
  tab: string;
  at: number;
}

type RememberedTabs = Record<string, RememberedTab>;

let memory: RememberedTabs | null = null;

const isEntry = (value: unknown): value is RememberedTab =>
  typeof value === "object" && value !== null && typeof (value as RememberedTab).tab === "string" && Number.isFinite((value as RememberedTab).at);

function loaded(): RememberedTabs {
  if (memory) return memory;
  const stored = readLocalJson(REMEMBERED_TABS_KEY);
  const entries = isRecord(stored) ? Object.entries(stored) : [];
  memory = Object.fromEntries(entries.filter(([, entry]) => isEntry(entry))) as RememberedTabs;
  return memory;
}

/** The tab remembered for the card, unless there is none or it was chosen more than 30 days ago. */
export function readRememberedTab(uuid: string, now = Date.now()): string | undefined {
  const entry = loaded()[uuid];
  if (!entry || now - entry.at > REMEMBERED_TAB_MAX_AGE_MS) return undefined;
  return entry.tab;
}

export function rememberTab(uuid: string, tab: string, now = Date.now()): void {
  if (!uuid || !tab || uuid.startsWith("temp-")) return;
  const next: RememberedTabs = { ...loaded(), [uuid]: { tab, at: now } };
  const newest = Object.entries(next)
    .sort(([, a], [, b]) => b.at - a.at)
    .slice(0, REMEMBERED_TABS_LIMIT);
  memory = Object.fromEntries(newest);
  writeLocal(REMEMBERED_TABS_KEY, JSON.stringify(memory));
}

export function clearRememberedTabs(): void {
  memory = null;
  removeLocal(REMEMBERED_TABS_KEY);
}

