// The user's language as the server keeps it (query ["lang"]). While signed in and
// inside an enterprise it is read at once and every four minutes while the page is
// visible; the server's language wins over the local one.

import { useQuery, type QueryClient } from "@tanstack/react-query";
import { apiClient } from "../http/clients";
import { queryKeys } from "../query/queryKeys";
import { isCurrentSession, sessionGeneration } from "../session/sessionGeneration";
import { readLocal } from "../../kit/storage";
import { FALLBACK_LANGUAGE, normaliseLanguageTag, PREFERRED_LANGUAGE_KEY } from "./languages";
import { applyLanguage, currentLanguage } from "./userLanguage";

const FIVE_MINUTES_MS = 300_000;
const POLL_MS = 240_000;

function firstPresent(...values: unknown[]): unknown {
  return values.find((value) => value !== undefined && value !== null);
}

/** The tag in an answer of GET /user-language: the text itself, or `language`, `message` or `preferences.language`. */
export function readLanguageAnswer(answer: unknown): string {
  if (typeof answer === "string") return normaliseLanguageTag(answer);
  if (typeof answer !== "object" || answer === null) return "";
  const body = answer as { language?: unknown; message?: unknown; preferences?: { language?: unknown } | null };
  return normaliseLanguageTag(firstPresent(body.language, body.message, body.preferences?.language));
}

function fallbackLanguage(): string {
  return currentLanguage() || readLocal(PREFERRED_LANGUAGE_KEY) || FALLBACK_LANGUAGE;
}

/**
 * Reads the user's language and applies it; without a session, or when the server gives
 * none, the page's own. An answer that arrives after the session of `startedIn` ended is
 * not applied.
 */
export async function fetchUserLanguage(signedIn: boolean, startedIn = sessionGeneration()): Promise<string> {
  if (!signedIn) return fallbackLanguage();
  try {
    const answer = await apiClient.get<unknown>("/user-language");
    const tag = readLanguageAnswer(answer.data);
    if (!tag) return fallbackLanguage();
    if (isCurrentSession(startedIn)) applyLanguage(tag);
    return tag;
  } catch {
    return fallbackLanguage();
  }
}

/**
 * Asks for the signed-in user's language (of the session of `generation`) as soon as the enterprise is open: the provider's
 * own query starts only after the page has drawn the opened enterprise, and its splash stays
 * until the answer is in.
 */
export function prefetchUserLanguage(client: QueryClient, generation: number): void {
  void client.prefetchQuery({ queryKey: queryKeys.lang(), queryFn: () => fetchUserLanguage(true, generation), staleTime: FIVE_MINUTES_MS });
}

/** `generation`: the session the page is drawn for. */
export function useLanguageQuery(signedIn: boolean, enterpriseReady: boolean, generation: number) {
  return useQuery({
    queryKey: queryKeys.lang(),
    queryFn: () => fetchUserLanguage(signedIn, generation),
    enabled: signedIn && enterpriseReady,
    staleTime: FIVE_MINUTES_MS,
    refetchOnWindowFocus: false,
    // The interval pauses while the document is hidden.
    refetchInterval: POLL_MS,
    refetchIntervalInBackground: false,
  });
}
