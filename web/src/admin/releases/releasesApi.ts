// The releases of the console's client: the list (500 at most, refetched every 10 s), the
// latest per platform, and the change of a release. Every query under ["admin", "releases"].

import { keepPreviousData, queryOptions, type QueryClient } from "@tanstack/react-query";
import { LATEST_RELEASES_PATH, readLatestReleases } from "../../core/latestReleases";
import { adminHttpClient } from "../adminHttpClient";
import { ADMIN_QUERY_ROOT } from "../adminQueries";
import type { DesktopRelease } from "./releases";

const LIST_PARAMS = { per_page: 500 };
const RELEASES_KEY = [ADMIN_QUERY_ROOT, "releases"] as const;

export function releasesQuery() {
  return queryOptions({
    queryKey: [...RELEASES_KEY, LIST_PARAMS] as const,
    queryFn: () => adminHttpClient.get<{ data?: DesktopRelease[] }>("/admin/releases", { params: LIST_PARAMS }).then((answer) => answer.data.data ?? []),
    staleTime: 10_000,
    refetchInterval: 10_000,
    refetchOnWindowFocus: true,
    placeholderData: keepPreviousData,
  });
}

export function latestReleasesQuery() {
  return queryOptions({
    queryKey: [...RELEASES_KEY, "latest"] as const,
    queryFn: () => adminHttpClient.get<unknown>(LATEST_RELEASES_PATH).then((answer) => readLatestReleases(answer.data)),
    staleTime: 30_000,
  });
}

export type ReleaseChange = { status: "published"; is_critical?: true } | { is_critical: boolean };

export async function changeRelease(queryClient: QueryClient, id: number, change: ReleaseChange): Promise<void> {
  await adminHttpClient.patch(`/admin/releases/${id}`, change);
  await queryClient.invalidateQueries({ queryKey: RELEASES_KEY });
}
