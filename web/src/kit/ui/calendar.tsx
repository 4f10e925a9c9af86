// The month grid of the date pickers: days of the neighbouring months shown, month and year
// chosen from drop-downs, years from 10 before to 20 after the current one.

import { addYears, endOfYear, format, startOfYear } from "date-fns";
import { enUS, ptBR } from "date-fns/locale";
import { ChevronDown, ChevronLeft, ChevronRight } from "lucide-react";
import { useMemo, type ComponentProps } from "react";
import { DayPicker, type ChevronProps } from "react-day-picker";
import { useTranslation } from "../hooks/useTranslation";
import { cn } from "../cn";
import { buttonVariants } from "./button";

export function calendarLocale(language: string | undefined) {
  return language === "pt-BR" ? ptBR : enUS;
}

function CalendarChevron({ orientation, className }: ChevronProps) {
  const Icon = orientation === "left" ? ChevronLeft : orientation === "right" ? ChevronRight : ChevronDown;
  return <Icon className={cn("size-4", className)} aria-hidden />;
}

export type CalendarProps = ComponentProps<typeof DayPicker>;

export function Calendar({ className, classNames, showOutsideDays = true, captionLayout = "dropdown", ...props }: CalendarProps) {
  const { i18n } = useTranslation();
  const locale = calendarLocale(i18n.language);
  const { startMonth, endMonth } = useMemo(() => {
    const now = new Date();
    return { startMonth: startOfYear(addYears(now, -10)), endMonth: endOfYear(addYears(now, 20)) };
  }, []);

  return (
    <DayPicker
      data-slot="calendar"
      showOutsideDays={showOutsideDays}
      captionLayout={captionLayout}
      locale={locale}
      startMonth={startMonth}
      endMonth={endMonth}
      formatters={{ formatMonthDropdown: (month) => format(month, "LLL", { locale }) }}
      className={cn("group/calendar bg-background p-3 [--cell-size:2rem]", className)}
      classNames={{
        root: "w-fit",
        months: "relative flex flex-col gap-4 md:flex-row",
        month: "flex w-full flex-col gap-4",
        nav: "absolute inset-x-0 top-0 flex w-full items-center justify-between gap-1",
        button_previous: cn(buttonVariants({ variant: "ghost", size: "icon-sm" }), "size-(--cell-size) p-0 select-none aria-disabled:opacity-50"),
        button_next: cn(buttonVariants({ variant: "ghost", size: "icon-sm" }), "size-(--cell-size) p-0 select-none aria-disabled:opacity-50"),
        month_caption: "flex h-(--cell-size) w-full items-center justify-center px-(--cell-size)",
        dropdowns: "flex h-(--cell-size) w-full items-center justify-center gap-1.5 text-sm font-medium",
        dropdown_root: "relative rounded-md border border-input shadow-xs has-focus:border-ring has-focus:ring-[3px] has-focus:ring-ring/50",
        dropdown: "absolute inset-0 bg-popover opacity-0",
        caption_label: cn(
          "font-medium select-none",
          captionLayout === "label" ? "text-sm" : "flex h-8 items-center gap-1 rounded-md pr-1 pl-2 text-sm [&>svg]:size-3.5 [&>svg]:text-muted-foreground",
        ),
        month_grid: "w-full border-collapse",
        weekdays: "flex",
        weekday: "flex-1 rounded-md text-[0.8rem] font-normal text-muted-foreground select-none",
        week: "mt-2 flex w-full",
        day: "group/day relative aspect-square h-full w-full p-0 text-center select-none [&:first-child[data-selected=true]_button]:rounded-l-md [&:last-child[data-selected=true]_button]:rounded-r-md",
        day_button: cn(
          buttonVariants({ variant: "ghost", size: "icon" }),
          "size-(--cell-size) rounded-md font-normal group-data-[outside=true]/day:text-muted-foreground group-data-[today=true]/day:bg-accent group-data-[today=true]/day:text-accent-foreground",
        ),
        range_start: "rounded-l-md bg-accent [&_button]:bg-primary [&_button]:text-primary-foreground",
        range_middle: "rounded-none bg-accent [&_button]:rounded-none [&_button]:!bg-transparent [&_button]:!text-accent-foreground",
        range_end: "rounded-r-md bg-accent [&_button]:bg-primary [&_button]:text-primary-foreground",
        selected: "[&_button]:bg-primary [&_button]:text-primary-foreground [&_button]:hover:bg-primary/90",
        today: "",
        outside: "text-muted-foreground",
        disabled: "text-muted-foreground opacity-50",
        hidden: "invisible",
        ...classNames,
      }}
      components={{ Chevron: CalendarChevron }}
      {...props}
    />
  );
}
