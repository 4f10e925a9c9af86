// Remembered positions of the page, one JSON object in local storage. Here: the last
// environment or folder address of each enterprise ("lastaccess:" + enterprise uuid).

import { readLocalJson, writeLocal } from "../kit/storage";

export const LAST_POSITION_KEY = "oxel:lastPosition:v1";

interface LastPosition {
  data?: Record<string, unknown>;
  [member: string]: unknown;
}

function readLastPosition(): LastPosition {
  const stored = readLocalJson(LAST_POSITION_KEY);
  return typeof stored === "object" && stored !== null && !Array.isArray(stored) ? (stored as LastPosition) : {};
}

/** Forgets the enterprise's last address when its path ends with the piece or continues it with "/". */
export function forgetLastAccessUnder(enterpriseUuid: string, piece: string): void {
  const position = readLastPosition();
  const key = `lastaccess:${enterpriseUuid}`;
  const address = position.data?.[key];
  if (typeof address !== "string" || !piece) return;
  const path = address.split("?")[0] ?? "";
  if (!path.endsWith(piece) && !path.includes(`${piece}/`)) return;
  const data = Object.fromEntries(Object.entries(position.data ?? {}).filter(([name]) => name !== key));
  writeLocal(LAST_POSITION_KEY, JSON.stringify({ ...position, data }));
}
