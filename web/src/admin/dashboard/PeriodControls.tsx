// The dashboard header's period: the buttons of the last 7, 30 and 90 days, and the two
// bounded date fields joined by "até".

import { Button } from "../../kit/ui/button";
import { BoundedDateField } from "../shared/BoundedDateField";
import { localDateText } from "../shared/localDates";
import { PERIOD_BUTTONS, isLastDays, lastDays, type Period } from "./period";

export function PeriodControls({ period, today, onChange }: { period: Period; today: Date; onChange: (period: Period) => void }) {
  return (
    <div className="flex flex-wrap items-center gap-2">
      <div className="flex gap-1" role="group" aria-label="Período">
        {PERIOD_BUTTONS.map((days) => {
          const selected = isLastDays(period, days, today);
          return (
            <Button
              key={days}
              type="button"
              size="sm"
              variant={selected ? "default" : "outline"}
              aria-pressed={selected}
              onClick={() => onChange(lastDays(days, today))}
            >
              {days} dias
            </Button>
          );
        })}
      </div>
      <BoundedDateField aria-label="De" value={period.from} max={period.to} onChange={(from) => onChange({ ...period, from })} />
      <span className="text-sm text-muted-foreground">até</span>
      <BoundedDateField
        aria-label="Até"
        value={period.to}
        min={period.from}
        max={localDateText(today)}
        onChange={(to) => onChange({ ...period, to })}
      />
    </div>
  );
}
