// Translation outside components: the key's text in the current language, or the given
// Portuguese text while the tables are not loaded (or lack the key).

import i18next from "i18next";

export function translate(key: string, fallback: string): string {
  return i18next.isInitialized ? i18next.t(key, { defaultValue: fallback }) : fallback;
}
