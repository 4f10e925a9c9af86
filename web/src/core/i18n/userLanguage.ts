// Switching the page's language, locally or for the user on the server.

import i18next from "i18next";
import { apiClient } from "../http/clients";
import { queryClient } from "../query/queryClient";
import { queryKeys } from "../query/queryKeys";
import { writeLocal } from "../../kit/storage";
import { FALLBACK_LANGUAGE, normaliseLanguageTag, PREFERRED_LANGUAGE_KEY, supportedLanguageOf } from "./languages";

/** The language the page speaks now, or "" before the translations are set up. */
export function currentLanguage(): string {
  return i18next.resolvedLanguage ?? i18next.language ?? "";
}

/** "en" when the page speaks English, otherwise "pt-BR": the `lang` the account calls send. */
export function currentApiLanguage(): "en" | "pt-BR" {
  return currentLanguage().startsWith("en") ? "en" : "pt-BR";
}

/** Switches the page to a tag (an unsupported one gives the fallback) and keeps the tag in `preferredLanguage`. */
export function applyLanguage(tag: string): void {
  const normalised = normaliseLanguageTag(tag);
  const language = supportedLanguageOf(normalised) ?? FALLBACK_LANGUAGE;
  // A change, even to the language already spoken, draws every translated component again.
  if (language !== i18next.language) void i18next.changeLanguage(language);
  writeLocal(PREFERRED_LANGUAGE_KEY, normalised);
}

/** The public pages' switcher: this browser only. */
export function setLocalLanguage(tag: string): void {
  applyLanguage(tag);
}

/** The user's own choice: applied at once and saved on the server; a failed save is ignored. */
export function setUserLanguage(tag: string): Promise<void> {
  applyLanguage(tag);
  queryClient.setQueryData(queryKeys.lang(), tag);
  return apiClient
    .post("/user-language", { language: tag })
    .then(
      () => undefined,
      () => undefined,
    )
    .finally(() => void queryClient.invalidateQueries({ queryKey: queryKeys.lang() }));
}
