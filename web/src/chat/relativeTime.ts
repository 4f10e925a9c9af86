// How long ago a chat time was, in the page's words: "há 5 minutos", "5 minutes ago".

import { formatDistanceToNow } from "date-fns";
import { enUS, ptBR } from "date-fns/locale";

const JUST_NOW_MS = 60_000;

/**
 * The distance from the date to now with its suffix, in "pt-BR" (the default) or "en",
 * without "cerca de". The server's "2024-05-01 10:00:00" reads as "2024-05-01T10:00:00".
 * `justNow` replaces the text under a minute; an unreadable date gives "".
 */
export function formatRelativeTime(dateText: string, language = "pt-BR", justNow?: string): string {
  const date = new Date(dateText.replace(" ", "T"));
  if (Number.isNaN(date.getTime())) return "";
  if (justNow !== undefined && Date.now() - date.getTime() < JUST_NOW_MS) return justNow;
  const locale = language === "en" ? enUS : ptBR;
  return formatDistanceToNow(date, { addSuffix: true, locale }).replace("cerca de ", "");
}
