// The plain sections of the filter bar: a select, a row of toggle buttons and a switch.

import { useId } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { Button } from "../../../kit/ui/button";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "../../../kit/ui/select";
import { Switch } from "../../../kit/ui/switch";
import type { FilterItem } from "./filterBarTypes";

type ItemOf<Type extends FilterItem["type"]> = Extract<FilterItem, { type: Type }>;

const ALL = "__all__";

export function SingleSelectSection({ item }: { item: ItemOf<"single-select"> }) {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-1">
      <span className="text-xs font-medium text-muted-foreground">{item.label}</span>
      <Select value={item.value ?? ALL} onValueChange={(value) => item.onChange(value === ALL ? null : value)}>
        <SelectTrigger size="sm" aria-label={item.label} className="w-full">
          <SelectValue />
        </SelectTrigger>
        <SelectContent data-filter-popover="">
          <SelectItem value={ALL}>{item.allLabel ?? t("all", "Todos")}</SelectItem>
          {item.options.map((option) => (
            <SelectItem key={option.value} value={option.value}>
              {option.label}
            </SelectItem>
          ))}
        </SelectContent>
      </Select>
    </div>
  );
}

export function ToggleOptionsSection({ item }: { item: ItemOf<"toggle-options"> }) {
  return (
    <div role="group" aria-label={item.label} className="flex flex-col gap-1">
      <span className="text-xs font-medium text-muted-foreground">{item.label}</span>
      <div className="flex flex-wrap gap-1">
        {item.options.map((option) => (
          <Button
            key={option.value}
            size="sm"
            variant={item.value === option.value ? "default" : "outline"}
            aria-pressed={item.value === option.value}
            onClick={() => item.onChange(option.value)}
          >
            {option.icon}
            {option.label}
          </Button>
        ))}
      </div>
    </div>
  );
}

export function BooleanSwitchSection({ item }: { item: ItemOf<"boolean-switch"> }) {
  const id = useId();
  return (
    <div className="flex items-center justify-between gap-2">
      <label htmlFor={id} className="text-sm">
        {item.label}
      </label>
      <Switch id={id} checked={item.value} onCheckedChange={item.onChange} />
    </div>
  );
}
