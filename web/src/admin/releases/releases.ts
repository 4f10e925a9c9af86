// Desktop releases as the console reads them: version order, the list's order and pages, the
// publishable rule and the order of a release's assets.

import type { LatestReleases } from "../../core/latestReleases";

export type ReleaseStatus = "draft" | "published" | "archived";

export interface ReleaseAsset {
  id: number;
  target: string;
  kind: string;
  installer_url: string | null;
  file_size: number | null;
}

export interface DesktopRelease {
  id: number;
  version: string;
  status: ReleaseStatus;
  is_critical: boolean;
  rollout_percent: number;
  created_at: string | null;
  published_at: string | null;
  assets: ReleaseAsset[];
}

export const RELEASES_PER_PAGE = 15;

const versionPart = (part: string | undefined): number => (part !== undefined && /^\d+$/.test(part) ? Number(part) : 0);

/** Dotted versions part by part as whole numbers; a missing or non-numeric part counts 0. */
export function compareVersions(left: string, right: string): number {
  const leftParts = left.split(".");
  const rightParts = right.split(".");
  for (let index = 0; index < Math.max(leftParts.length, rightParts.length); index += 1) {
    const difference = versionPart(leftParts[index]) - versionPart(rightParts[index]);
    if (difference !== 0) return Math.sign(difference);
  }
  return 0;
}

/** Highest version first; equal versions by id, highest first. */
export function sortReleases(releases: readonly DesktopRelease[]): DesktopRelease[] {
  return [...releases].sort((a, b) => compareVersions(b.version, a.version) || b.id - a.id);
}

/**
 * The highest version published, from the list and from the latest releases both: the list
 * is cut at 500, and an older draft must not look publishable because of the cut.
 */
export function highestPublishedVersion(releases: readonly DesktopRelease[], latest: LatestReleases | undefined): string | null {
  const versions = [
    ...releases.filter((release) => release.status === "published").map((release) => release.version),
    ...Object.values(latest ?? {}).flatMap((entry) => (entry ? [entry.version] : [])),
  ];
  return versions.reduce<string | null>((highest, version) => (highest === null || compareVersions(version, highest) > 0 ? version : highest), null);
}

export function isPublishable(release: DesktopRelease, highestPublished: string | null): boolean {
  if (release.status !== "draft" || release.assets.length === 0) return false;
  return highestPublished === null || compareVersions(release.version, highestPublished) > 0;
}

export function pageCount(count: number, perPage = RELEASES_PER_PAGE): number {
  return Math.max(1, Math.ceil(count / perPage));
}

export function pageOf<T>(items: readonly T[], page: number, perPage = RELEASES_PER_PAGE): T[] {
  return items.slice((page - 1) * perPage, page * perPage);
}

/** By target, alphabetically; installers first within a target. */
export function sortedAssets(assets: readonly ReleaseAsset[]): ReleaseAsset[] {
  const installerLast = (asset: ReleaseAsset) => (asset.kind === "installer" ? 0 : 1);
  return [...assets].sort((a, b) => a.target.localeCompare(b.target) || installerLast(a) - installerLast(b));
}

/** Bytes as megabytes with one decimal; "—" without a size. */
export function sizeText(bytes: number | null): string {
  return typeof bytes === "number" ? `${(bytes / 1_048_576).toFixed(1)} MB` : "—";
}
