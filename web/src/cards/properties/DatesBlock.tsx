// The dates at the bottom of the panel: created, last edited and finished, "dd MMM" in the
// page's language; each only while its field is shown.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { calendarLocale } from "../../kit/ui/calendar";
import type { Card } from "../cardRecords";
import { blockDate } from "./panelFields";

export interface DatesBlockProps {
  card: Card;
  shown: (key: string) => boolean;
}

const DATES: readonly { key: string; field: keyof Card; label: [string, string] }[] = [
  { key: "dateCreate", field: "created_at", label: ["created_at", "Criado"] },
  { key: "lastUpdated", field: "updated_at", label: ["latest_edition", "Últ. edição"] },
  { key: "dateConclusion", field: "finished_at", label: ["date_conclusion", "Finalização"] },
];

export function DatesBlock({ card, shown }: DatesBlockProps) {
  const { t, i18n } = useTranslation();
  const locale = calendarLocale(i18n.language);
  const dates = DATES.filter((date) => shown(date.key));
  if (dates.length === 0) return null;
  return (
    <dl data-slot="panel-dates" className="grid grid-cols-[auto_1fr] gap-x-3 gap-y-1 border-t px-4 py-3 text-xs text-muted-foreground">
      {dates.map(({ key, field, label: [labelKey, fallback] }) => (
        <div key={key} className="contents">
          <dt>{t(labelKey, fallback)}</dt>
          <dd data-date={key}>{blockDate(card[field], locale)}</dd>
        </div>
      ))}
    </dl>
  );
}
