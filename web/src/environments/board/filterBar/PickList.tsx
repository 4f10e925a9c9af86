// A popover list of entries with check marks, an optional search and an "all" entry; the
// trigger shows the "all" label or chips of the chosen entries, and a clear mark.

import { Check, ChevronDown, X } from "lucide-react";
import { useState, type ReactNode } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { cn } from "../../../kit/cn";
import { Button } from "../../../kit/ui/button";
import { Command, CommandEmpty, CommandInput, CommandItem, CommandList } from "../../../kit/ui/command";
import { Popover, PopoverContent, PopoverTrigger } from "../../../kit/ui/popover";

export interface PickEntry {
  value: string;
  label: string;
  leading?: ReactNode;
  hint?: ReactNode;
  checked: boolean;
  /** The entry's rank for a search text; 0 hides it. Without one the label must hold the text. */
  rank?: (text: string) => number;
}

interface PickListProps {
  label: string;
  entries: PickEntry[];
  allEntry: { label: string; checked: boolean; rank?: (text: string) => number; onPick: () => void };
  onPick: (value: string) => void;
  searchable: boolean;
  /** Chips on the trigger; the "all" label when empty. */
  chips: { value: string; label: string; leading?: ReactNode; onRemove?: () => void }[];
  onClear?: () => void;
  /** Keep the list open after a pick (several values). */
  multiple: boolean;
}

const containsRank = (label: string, text: string) => (label.toLocaleLowerCase().includes(text.trim().toLocaleLowerCase()) ? 1 : 0);

export function PickList({ label, entries, allEntry, onPick, searchable, chips, onClear, multiple }: PickListProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [text, setText] = useState("");
  const ranked = [{ ...allEntry, value: "__all__", leading: undefined, hint: undefined }, ...entries]
    .map((entry, index) => ({ entry, index, rank: (entry.rank ?? ((query: string) => containsRank(entry.label, query)))(text) }))
    .filter(({ rank }) => rank > 0)
    .sort((a, b) => b.rank - a.rank || a.index - b.index);

  const pick = (value: string) => {
    if (value === "__all__") allEntry.onPick();
    else onPick(value);
    if (!multiple) setOpen(false);
  };

  return (
    <div data-slot="filter-pick" className="flex flex-col gap-1">
      <span className="text-xs font-medium text-muted-foreground">{label}</span>
      <Popover open={open} onOpenChange={setOpen}>
        <div className="flex items-center gap-1">
          <PopoverTrigger asChild>
            <Button variant="outline" size="sm" aria-label={label} className="min-w-0 flex-1 justify-between">
              <span className="flex min-w-0 flex-wrap items-center gap-1">
                {chips.length === 0 ? (
                  <span className="truncate">{allEntry.label}</span>
                ) : (
                  chips.map((chip) => (
                    <span key={chip.value} className="inline-flex items-center gap-1 rounded-full bg-muted px-2 py-0.5 text-xs">
                      {chip.leading}
                      {chip.label}
                      {chip.onRemove && (
                        <span
                          role="button"
                          aria-label={`${t("remove", "Remover")} ${chip.label}`}
                          onClick={(event) => {
                            event.stopPropagation();
                            chip.onRemove?.();
                          }}
                        >
                          <X className="size-3" aria-hidden />
                        </span>
                      )}
                    </span>
                  ))
                )}
              </span>
              <ChevronDown aria-hidden />
            </Button>
          </PopoverTrigger>
          {onClear && (
            <Button variant="ghost" size="icon" aria-label={`${t("clear", "Limpar")} ${label}`} onClick={onClear}>
              <X aria-hidden />
            </Button>
          )}
        </div>
        <PopoverContent align="start" className="w-72 p-0" data-filter-popover="">
          <Command shouldFilter={false}>
            {searchable && <CommandInput value={text} onValueChange={setText} placeholder={t("search_text", "Pesquisar")} />}
            <CommandList>
              <CommandEmpty>{t("no_results_found", "Nenhum resultado encontrado")}</CommandEmpty>
              {ranked.map(({ entry }) => (
                <CommandItem key={entry.value} value={entry.value} onSelect={() => pick(entry.value)} data-checked={entry.checked ? "true" : "false"}>
                  <Check className={cn("size-4", entry.checked ? "opacity-100" : "opacity-0")} aria-hidden />
                  {entry.leading}
                  <span className="flex min-w-0 flex-col">
                    <span className="truncate">{entry.label}</span>
                    {entry.hint}
                  </span>
                </CommandItem>
              ))}
            </CommandList>
          </Command>
        </PopoverContent>
      </Popover>
    </div>
  );
}
