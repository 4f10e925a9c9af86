// The page's languages: Brazilian Portuguese (the default and fallback) and English.
// Tags come from storage, the server and the browser in many spellings; these helpers
// bring them to one form.

export const SUPPORTED_LANGUAGES = ["pt-BR", "en"] as const;
export type SupportedLanguage = (typeof SUPPORTED_LANGUAGES)[number];
export const FALLBACK_LANGUAGE: SupportedLanguage = "pt-BR";

/** Local-storage key of the chosen language tag. */
export const PREFERRED_LANGUAGE_KEY = "preferredLanguage";

/** A tag as stored and sent: trimmed, "_" written as "-", any case of "pt-br" as "pt-BR"; "" for none. */
export function normaliseLanguageTag(value: unknown): string {
  if (typeof value !== "string") return "";
  const tag = value.trim().replaceAll("_", "-");
  return tag.toLowerCase() === "pt-br" ? "pt-BR" : tag;
}

/**
 * The supported language a tag stands for: "pt" and its regional forms are "pt-BR",
 * "en" and its regional forms are "en"; anything else (a path segment such as "login")
 * is none.
 */
export function supportedLanguageOf(value: unknown): SupportedLanguage | null {
  const primary = normaliseLanguageTag(value).toLowerCase().split("-")[0];
  if (primary === "pt") return "pt-BR";
  if (primary === "en") return "en";
  return null;
}

/** The table of the first requested language, or of the fallback language. */
export function translationTablePath(languages: readonly unknown[]): string {
  const language = supportedLanguageOf(languages[0]) ?? FALLBACK_LANGUAGE;
  return `/locales/${language}/translation.json`;
}

export interface LanguageLabel {
  label: string;
  short: string;
}

const LABELS: Record<SupportedLanguage, LanguageLabel> = {
  "pt-BR": { label: "Português (BR)", short: "PT" },
  en: { label: "English", short: "EN" },
};

/** The display label of a tag ("pt" and "pt-BR": Português (BR); "en" and "en-US": English). */
export function languageLabel(tag: string): LanguageLabel {
  return LABELS[supportedLanguageOf(tag) ?? FALLBACK_LANGUAGE];
}
