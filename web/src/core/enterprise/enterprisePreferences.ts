// The enterprise's preferences as the server keeps them per user: one object per area of
// the application, each saying at least how task details open there.

import type { CardPanelSize } from "../currentEnvironment/environment";
import { apiClient } from "../http/clients";
import { isRecord } from "../../kit/isRecord";

export type AreaKey = "my_calendar_style" | "my_tasks_style" | "my_notes_style" | "chats_style";

export type AreaPreferences = { card_painel_size?: CardPanelSize; [member: string]: unknown };

export type EnterprisePreferences = Record<string, AreaPreferences>;

const PANEL_SIZES: readonly unknown[] = ["sidebar", "modal", "full"];

/** The area an address belongs to. */
export function areaKeyOf(address: string): AreaKey {
  if (address.includes("/my-tasks/calendar")) return "my_calendar_style";
  if (address.includes("/my-tasks")) return "my_tasks_style";
  if (address.includes("/notes")) return "my_notes_style";
  if (address.includes("/chat")) return "chats_style";
  return "my_tasks_style";
}

export function panelSizeIn(preferences: EnterprisePreferences, area: string): CardPanelSize {
  const size = preferences[area]?.card_painel_size;
  return PANEL_SIZES.includes(size) ? (size as CardPanelSize) : "sidebar";
}

/** The text after "/c/" up to the next "/"; none outside an enterprise. */
export function enterpriseSegmentOf(pathname: string): string | null {
  return /^\/c\/([^/]+)/.exec(pathname)?.[1] ?? null;
}

/** The answer's `data`, else the body; anything but an object reads as none. */
function preferencesOf(body: unknown): EnterprisePreferences | null {
  const found = isRecord(body) && "data" in body ? body.data : body;
  return isRecord(found) ? (found as EnterprisePreferences) : null;
}

export async function fetchEnterprisePreferences(): Promise<EnterprisePreferences | null> {
  const { data } = await apiClient.get<unknown>("/enterprise/preferences");
  return preferencesOf(data);
}

export async function saveEnterprisePreferences(preferences: EnterprisePreferences): Promise<void> {
  await apiClient.put("/enterprise/preferences", preferences);
}
