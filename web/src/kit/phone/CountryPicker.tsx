// A searchable list of countries behind a flag button; the phone and currency fields use it.

import { ChevronDown } from "lucide-react";
import { useState, type ReactNode } from "react";
import { cn } from "../cn";
import { flagOf } from "../flags";
import { Button } from "../ui/button";
import { Command, CommandEmpty, CommandGroup, CommandInput, CommandItem, CommandList } from "../ui/command";
import { Popover, PopoverContent, PopoverTrigger } from "../ui/popover";

export interface CountryOption {
  country: string;
  name: string;
  /** Shown after the name, such as "+55" or "BRL". */
  detail: string;
  /** Extra words the search matches. */
  keywords?: string[];
}

interface CountryPickerProps {
  options: CountryOption[];
  selected: string;
  onSelect: (country: string) => void;
  label: string;
  searchPlaceholder: string;
  emptyText: string;
  triggerText?: ReactNode;
  disabled?: boolean;
  className?: string;
}

export function CountryPicker({ options, selected, onSelect, label, searchPlaceholder, emptyText, triggerText, disabled, className }: CountryPickerProps) {
  const [open, setOpen] = useState(false);
  return (
    <Popover open={open} onOpenChange={setOpen}>
      <PopoverTrigger asChild>
        <Button variant="outline" aria-label={label} disabled={disabled} className={cn("gap-1 rounded-r-none border-r-0 px-2", className)}>
          <span aria-hidden className="text-base leading-none">
            {flagOf(selected)}
          </span>
          {triggerText}
          <ChevronDown className="opacity-50" aria-hidden />
        </Button>
      </PopoverTrigger>
      <PopoverContent align="start" className="w-72 p-0">
        <Command>
          <CommandInput placeholder={searchPlaceholder} />
          <CommandList>
            <CommandEmpty>{emptyText}</CommandEmpty>
            <CommandGroup>
              {options.map((option) => (
                <CommandItem
                  key={option.country}
                  value={`${option.name} ${option.country}`}
                  keywords={[option.detail, ...(option.keywords ?? [])]}
                  data-checked={option.country === selected}
                  onSelect={() => {
                    onSelect(option.country);
                    setOpen(false);
                  }}
                >
                  <span aria-hidden>{flagOf(option.country)}</span>
                  <span className="flex-1 truncate">{option.name}</span>
                  <span className="text-xs text-muted-foreground">{option.detail}</span>
                </CommandItem>
              ))}
            </CommandGroup>
          </CommandList>
        </Command>
      </PopoverContent>
    </Popover>
  );
}

/** Country names in the page's language, from the browser's own tables. */
export function countryName(country: string, language: string): string {
  try {
    return new Intl.DisplayNames([language], { type: "region" }).of(country.toUpperCase()) ?? country.toUpperCase();
  } catch {
    return country.toUpperCase();
  }
}
