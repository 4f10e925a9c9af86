// Numbers in the page's language and the period as the cards write it.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { dayMonthYear } from "../shared/localDates";
import type { Period } from "./period";

const DEFAULT_LANGUAGE = "pt-BR";

export function useNumberFormat(): (value: number) => string {
  const { i18n } = useTranslation();
  const format = new Intl.NumberFormat(i18n?.language || DEFAULT_LANGUAGE);
  return (value) => format.format(value);
}

/** "04/03/2026 – 10/03/2026". */
export function periodText({ from, to }: Period): string {
  return `${dayMonthYear(from)} – ${dayMonthYear(to)}`;
}
