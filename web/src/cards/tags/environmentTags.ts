// The tags of an environment (["labels-card", environment id]), loaded while the tag
// editor is open: fresh for 5 minutes, not refetched on focus.

import { useQuery } from "@tanstack/react-query";
import { fetchEnvironmentTags } from "../cardPeopleApi";
import type { EnvironmentTag } from "./tagAssignments";

const FIVE_MINUTES_MS = 300_000;

export const labelsCardKey = (environmentId?: number | string | null) => (environmentId == null ? ["labels-card"] : ["labels-card", environmentId]);

const isTag = (value: unknown): value is EnvironmentTag =>
  typeof value === "object" && value !== null && typeof (value as EnvironmentTag).id === "number" && typeof (value as EnvironmentTag).name === "string";

export function readEnvironmentTags(body: unknown): EnvironmentTag[] {
  const tags = typeof body === "object" && body !== null ? (body as { tags?: unknown }).tags : undefined;
  return Array.isArray(tags) ? tags.filter(isTag) : [];
}

export function useEnvironmentTags(environmentId: number | string | null | undefined, open: boolean) {
  return useQuery({
    queryKey: labelsCardKey(environmentId),
    queryFn: async () => readEnvironmentTags(await fetchEnvironmentTags(environmentId as number | string)),
    enabled: open && environmentId != null,
    staleTime: FIVE_MINUTES_MS,
    refetchOnWindowFocus: false,
  });
}
