import { describe, expect, it } from "vitest";
import { LATEST_RELEASES_ANSWER } from "../test/latestReleases";
import { listsAsCritical, readLatestReleases } from "./latestReleases";

describe("readLatestReleases", () => {
  it("keeps the entries with a version, with their fields, and drops the rest", () => {
    const latest = readLatestReleases({ ...LATEST_RELEASES_ANSWER, "darwin-aarch64": { is_critical: true }, "darwin-x86_64": "1.0.1", extra: { version: "2.0" } });
    expect(latest).toEqual({
      ...LATEST_RELEASES_ANSWER,
      extra: { version: "2.0", is_critical: false, published_at: null, downloads_count: 0, download_url: null },
    });
    for (const answer of [null, "x", [LATEST_RELEASES_ANSWER["linux-x86_64"]]]) expect(readLatestReleases(answer)).toEqual({});
  });

  it("lists a version as critical only when its entry is", () => {
    const latest = readLatestReleases(LATEST_RELEASES_ANSWER);
    expect([listsAsCritical(latest, "1.0.51"), listsAsCritical(latest, "1.0.50"), listsAsCritical(latest, "1.0.49")]).toEqual([true, false, false]);
  });
});
