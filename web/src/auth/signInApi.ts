// The sign-in page's live counter.

import { apiClient } from "../core/http/clients";

/** How many cards the whole service holds now; null when the answer carries no number above 0. */
export async function fetchSystemCardCount(): Promise<number | null> {
  const answer = await apiClient.get<{ system_card_count?: unknown }>("/metrics/system-card-count");
  const raw = answer.data?.system_card_count;
  const count = typeof raw === "number" ? raw : typeof raw === "string" && raw.trim() !== "" ? Number(raw) : NaN;
  return Number.isFinite(count) && count > 0 ? count : null;
}
