// Translation outside components: the key's text in the current language, or the given
// Portuguese text while the tables are not loaded (or lack the key). Values fill the
// text's {{name}} places in either.

import i18next from "i18next";

export type TranslationValues = Readonly<Record<string, string>>;

function fill(text: string, values: TranslationValues): string {
  return text.replace(/\{\{(\w+)\}\}/g, (place, name: string) => values[name] ?? place);
}

export function translate(key: string, fallback: string, values: TranslationValues = {}): string {
  return i18next.isInitialized ? i18next.t(key, { ...values, defaultValue: fallback }) : fill(fallback, values);
}
