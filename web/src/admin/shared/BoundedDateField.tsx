// A date field that cannot pass its bounds: a date typed beyond one becomes that bound, and
// an incomplete or impossible date changes nothing.

import type { ComponentProps } from "react";
import { cn } from "../../kit/cn";
import { Input } from "../../kit/ui/input";
import { isDateText } from "./localDates";

export interface BoundedDateFieldProps extends Omit<ComponentProps<"input">, "value" | "onChange" | "min" | "max" | "type"> {
  /** Year-month-day text. */
  value: string;
  min?: string;
  max?: string;
  onChange: (value: string) => void;
}

export function clampDate(value: string, min?: string, max?: string): string {
  if (min !== undefined && value < min) return min;
  if (max !== undefined && value > max) return max;
  return value;
}

export function BoundedDateField({ value, min, max, onChange, className, ...props }: BoundedDateFieldProps) {
  return (
    <Input
      type="date"
      value={value}
      min={min}
      max={max}
      className={cn("w-auto", className)}
      onChange={(event) => {
        const typed = event.target.value;
        if (!isDateText(typed)) return;
        const bounded = clampDate(typed, min, max);
        if (bounded !== value) onChange(bounded);
      }}
      {...props}
    />
  );
}
