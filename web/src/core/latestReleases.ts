// GET "/releases/latest": the latest published desktop release per platform target. One
// shape for the updater and the console, and one reader that keeps only well-formed entries.

import { isRecord } from "../kit/isRecord";

export const LATEST_RELEASES_PATH = "/releases/latest";

export interface LatestRelease {
  version: string;
  is_critical: boolean;
  published_at: string | null;
  downloads_count: number;
  download_url: string | null;
}

/** Platform target ("linux-x86_64", …) → its latest published release. */
export type LatestReleases = Partial<Record<string, LatestRelease>>;

const textOrNull = (value: unknown): string | null => (typeof value === "string" ? value : null);

function readEntry(value: unknown): LatestRelease | null {
  if (!isRecord(value) || typeof value.version !== "string") return null;
  return {
    version: value.version,
    is_critical: value.is_critical === true,
    published_at: textOrNull(value.published_at),
    downloads_count: typeof value.downloads_count === "number" ? value.downloads_count : 0,
    download_url: textOrNull(value.download_url),
  };
}

/** The answer's entries that have a version; anything else in it is dropped. */
export function readLatestReleases(answer: unknown): LatestReleases {
  if (!isRecord(answer)) return {};
  const latest: LatestReleases = {};
  for (const [target, value] of Object.entries(answer)) {
    const entry = readEntry(value);
    if (entry) latest[target] = entry;
  }
  return latest;
}

/** Whether any target's latest release is `version` and critical. */
export function listsAsCritical(latest: LatestReleases, version: string): boolean {
  return Object.values(latest).some((entry) => entry?.version === version && entry.is_critical);
}
