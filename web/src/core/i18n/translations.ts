// The translation set-up: one namespace whose tables are loaded on demand from the
// page's static files, restricted to the supported languages. Only the two table
// addresses are ever requested, whatever tag the detector or a caller comes up with.

import i18next, { type i18n } from "i18next";
import LanguageDetector, { type DetectorOptions } from "i18next-browser-languagedetector";
import HttpBackend, { type HttpBackendOptions } from "i18next-http-backend";
import { initReactI18next } from "react-i18next";
import { FALLBACK_LANGUAGE, PREFERRED_LANGUAGE_KEY, SUPPORTED_LANGUAGES, supportedLanguageOf, translationTablePath } from "./languages";

const detection: DetectorOptions = {
  order: ["localStorage", "cookie", "htmlTag", "path", "subdomain"],
  lookupLocalStorage: PREFERRED_LANGUAGE_KEY,
  caches: ["localStorage"],
  // "PT_br" or "en-US" become supported tags; anything else stays as found and is
  // passed over, so a path such as "/login" is never taken for a language.
  convertDetectedLanguage: (found) => supportedLanguageOf(found) ?? found,
};

const backend: HttpBackendOptions = {
  loadPath: (languages) => translationTablePath(languages),
};

/** Sets an i18next instance up with the page's languages, detector and table loader. */
export function setUpTranslations(instance: i18n) {
  return instance
    .use(HttpBackend)
    .use(LanguageDetector)
    .use(initReactI18next)
    .init({
      supportedLngs: [...SUPPORTED_LANGUAGES],
      fallbackLng: FALLBACK_LANGUAGE,
      load: "currentOnly",
      ns: ["translation"],
      defaultNS: "translation",
      interpolation: { escapeValue: false },
      detection,
      backend,
      react: { useSuspense: true },
    });
}

// The page's instance (i18next's default one, which react-i18next and the language
// operations use), set up once when this module loads.
void setUpTranslations(i18next);
