// The month/year switch and the currency picker of the plan lists.

import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { Switch } from "../../../../kit/ui/switch";
import type { Coin, Interval } from "./planOffer";

const COINS: readonly Coin[] = ["brl", "usd"];

export interface PriceChoice {
  interval: Interval;
  coin: Coin;
  setInterval: (interval: Interval) => void;
  setCoin: (coin: Coin) => void;
}

export function PriceControls({ interval, coin, setInterval, setCoin }: PriceChoice) {
  const { t } = useTranslation();
  return (
    <div className="flex flex-wrap items-center justify-between gap-3 text-sm">
      <label className="flex items-center gap-2">
        <span className={interval === "month" ? "font-medium" : "text-muted-foreground"}>{t("monthly_text", "Mensal")}</span>
        <Switch
          aria-label={t("annual_text", "Anual")}
          checked={interval === "year"}
          onCheckedChange={(yearly) => setInterval(yearly ? "year" : "month")}
        />
        <span className={interval === "year" ? "font-medium" : "text-muted-foreground"}>{t("annual_text", "Anual")}</span>
      </label>
      <select
        aria-label={t("currency", "Moeda")}
        value={coin}
        onChange={(event) => setCoin(event.target.value === "usd" ? "usd" : "brl")}
        className="h-9 rounded-md border bg-background px-2 text-sm"
      >
        {COINS.map((option) => (
          <option key={option} value={option}>
            {option.toUpperCase()}
          </option>
        ))}
      </select>
    </div>
  );
}
