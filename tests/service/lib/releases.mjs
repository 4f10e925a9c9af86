// Desktop releases of the state: `DesktopRelease` records with their `assets`, version
// order, and "/releases/latest" derived from them.
//
// Fixtures give `releases` as a list of such records, or in the short form target →
// {`version`, `is_critical`, `download_url`}, read as one published release per entry.

const FIXTURE_PUBLISHED_AT = "2026-01-01T12:00:00.000Z";

/** Dotted versions compared part by part as whole numbers; a missing or non-numeric part is 0. */
export function compareVersions(left, right) {
  const leftParts = String(left).split(".");
  const rightParts = String(right).split(".");
  const partAt = (parts, index) => (/^\d+$/.test(parts[index] ?? "") ? Number(parts[index]) : 0);
  for (let index = 0; index < Math.max(leftParts.length, rightParts.length); index += 1) {
    const difference = partAt(leftParts, index) - partAt(rightParts, index);
    if (difference !== 0) return Math.sign(difference);
  }
  return 0;
}

function releaseFromShortForm(target, entry, id) {
  return {
    id,
    version: entry.version,
    status: "published",
    is_critical: entry.is_critical === true,
    rollout_percent: 100,
    created_at: entry.published_at ?? FIXTURE_PUBLISHED_AT,
    published_at: entry.published_at ?? FIXTURE_PUBLISHED_AT,
    downloads_count: entry.downloads_count ?? 0,
    assets: [{ id: id * 10, target, kind: "installer", installer_url: entry.download_url ?? null, file_size: null }],
  };
}

/** Adds a fixture's `releases`, in either form, to the state's list. */
export function loadReleases(state, releases) {
  if (releases === undefined) return;
  const nextId = () => Math.max(0, ...state.releases.map((release) => release.id)) + 1;
  if (Array.isArray(releases)) {
    for (const release of releases) {
      if (typeof release.id !== "number") throw new Error("a fixture release needs a numeric id");
      state.releases.push({ downloads_count: 0, assets: [], ...structuredClone(release) });
    }
    return;
  }
  for (const [target, entry] of Object.entries(releases)) state.releases.push(releaseFromShortForm(target, entry, nextId()));
}

export const byVersionThenId = (a, b) => compareVersions(b.version, a.version) || b.id - a.id;

export function highestPublished(state) {
  const published = state.releases.filter((release) => release.status === "published").sort(byVersionThenId);
  return published[0]?.version ?? null;
}

export function latestReleases(state) {
  const latest = {};
  for (const release of state.releases.filter((candidate) => candidate.status === "published").sort(byVersionThenId)) {
    for (const asset of release.assets) {
      if (latest[asset.target]) continue;
      latest[asset.target] = {
        version: release.version,
        is_critical: release.is_critical,
        published_at: release.published_at,
        downloads_count: release.downloads_count,
        download_url: asset.installer_url,
      };
    }
  }
  return latest;
}

