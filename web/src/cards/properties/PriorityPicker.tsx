// The panel's priority: the four priorities with their colours; choosing the current one
// again clears it.

import { Flag } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Button } from "../../kit/ui/button";
import { DropdownMenu, DropdownMenuCheckboxItem, DropdownMenuContent, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";
import { PRIORITIES, priorityEntry } from "../cardPriority";

export interface PriorityPickerProps {
  value: string;
  onChoose: (priority: string) => void;
  disabled?: boolean;
}

export function PriorityPicker({ value, onChoose, disabled = false }: PriorityPickerProps) {
  const { t } = useTranslation();
  const current = priorityEntry(value);
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild disabled={disabled}>
        <Button variant="ghost" size="sm" data-slot="priority-picker" className="h-7 gap-2 px-2 font-normal" aria-label={t("priority_text", "Prioridade")}>
          <Flag className="size-3.5" style={current ? { color: current.colour } : undefined} aria-hidden />
          <span className={current ? undefined : "text-muted-foreground"}>{current ? t(current.key, current.value) : t("no_priority", "Sem prioridade")}</span>
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="start">
        {PRIORITIES.map((entry) => (
          <DropdownMenuCheckboxItem key={entry.value} checked={entry.value === current?.value} onSelect={() => onChoose(entry.value)} className="gap-2">
            <span className="size-2.5 rounded-full" style={{ backgroundColor: entry.colour }} aria-hidden />
            {t(entry.key, entry.value)}
          </DropdownMenuCheckboxItem>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
