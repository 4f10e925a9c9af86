// The user's theme as the server keeps it (query ["theme"]), read once an enterprise is
// open, and the profile's save of a new choice.

import { useQuery } from "@tanstack/react-query";
import { apiClient } from "../http/clients";
import { queryClient } from "../query/queryClient";
import { queryKeys } from "../query/queryKeys";
import { isCurrentSession, sessionGeneration } from "../session/sessionGeneration";
import { applyTheme } from "./themeSetter";
import { normaliseTheme, type Theme } from "./themes";

const FIVE_MINUTES_MS = 300_000;

function firstPresent(...values: unknown[]): unknown {
  return values.find((value) => value !== undefined && value !== null);
}

/** The theme in an answer of GET /user-theme: the text itself, or `desktop_theme`, `theme`, `message` or `preferences.desktop_theme`. */
export function readThemeAnswer(answer: unknown): Theme {
  if (typeof answer !== "object" || answer === null) return normaliseTheme(answer);
  const body = answer as {
    desktop_theme?: unknown;
    theme?: unknown;
    message?: unknown;
    preferences?: { desktop_theme?: unknown } | null;
  };
  return normaliseTheme(firstPresent(body.desktop_theme, body.theme, body.message, body.preferences?.desktop_theme));
}

/**
 * Reads and applies the user's theme; a failed read leaves the current theme in place, and
 * an answer that arrives after the session of `startedIn` ended is not applied.
 */
export async function fetchUserTheme(startedIn = sessionGeneration()): Promise<Theme> {
  const answer = await apiClient.get<unknown>("/user-theme");
  const theme = readThemeAnswer(answer.data);
  if (isCurrentSession(startedIn)) applyTheme(theme);
  return theme;
}

/** `generation`: the session the page is drawn for. */
export function useThemeQuery(signedIn: boolean, enterpriseId: number | null, generation: number) {
  return useQuery({
    queryKey: queryKeys.theme(),
    queryFn: () => fetchUserTheme(generation),
    enabled: signedIn && enterpriseId !== null,
    staleTime: FIVE_MINUTES_MS,
    refetchOnWindowFocus: false,
  });
}

/** Saves the user's choice on the server (a failed save is ignored); the caller applies it with `setTheme`. */
export function saveUserTheme(theme: Theme): Promise<void> {
  queryClient.setQueryData(queryKeys.theme(), theme);
  return apiClient.post("/user-theme", { theme }).then(
    () => undefined,
    () => undefined,
  );
}
