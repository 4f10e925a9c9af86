// The "Atendimento" cell: the status with its colour dot, a menu of the other statuses.

import { ChevronDown } from "lucide-react";
import { cn } from "../../kit/cn";
import { Button } from "../../kit/ui/button";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";
import { CARE_STATUSES, careStatusOf, type CareStatus } from "./careStatus";

const Dot = ({ className }: { className: string }) => <span aria-hidden className={cn("size-2 rounded-full", className)} />;

export function CareStatusMenu({ value, busy, onChange }: { value: string | null; busy: boolean; onChange: (status: CareStatus) => void }) {
  const current = careStatusOf(value);
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button type="button" variant="outline" size="sm" disabled={busy}>
          <Dot className={current.dot} />
          {current.label}
          <ChevronDown />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent>
        {CARE_STATUSES.map((entry) => (
          <DropdownMenuItem key={entry.value} onSelect={() => entry.value !== current.value && onChange(entry.value)}>
            <Dot className={entry.dot} />
            {entry.label}
          </DropdownMenuItem>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
