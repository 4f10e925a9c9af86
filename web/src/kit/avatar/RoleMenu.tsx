import { Check, ChevronDown } from "lucide-react";
import { Button } from "../ui/button";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuSeparator, DropdownMenuTrigger } from "../ui/dropdown-menu";

export interface RoleOption {
  value: string;
  label: string;
  description?: string;
}

interface RoleMenuProps {
  options: RoleOption[];
  current: string;
  onSelect: (value: string) => void;
  /** Adds the removal entry at the end. */
  onRemove?: () => void;
  removeLabel?: string;
  disabled?: boolean;
}

export function RoleMenu({ options, current, onSelect, onRemove, removeLabel = "Remover", disabled }: RoleMenuProps) {
  const currentLabel = options.find((option) => option.value === current)?.label ?? current;
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild disabled={disabled}>
        <Button variant="ghost" size="sm" className="text-muted-foreground">
          {currentLabel}
          <ChevronDown aria-hidden />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end" className="w-64">
        {options.map((option) => (
          <DropdownMenuItem key={option.value} onSelect={() => onSelect(option.value)} className="items-start">
            <span className="flex-1">
              <span className="block text-sm">{option.label}</span>
              {option.description && <span className="block text-xs text-muted-foreground">{option.description}</span>}
            </span>
            {option.value === current && <Check className="mt-0.5" aria-label="Atual" />}
          </DropdownMenuItem>
        ))}
        {onRemove && (
          <>
            <DropdownMenuSeparator />
            <DropdownMenuItem variant="destructive" onSelect={onRemove}>
              {removeLabel}
            </DropdownMenuItem>
          </>
        )}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
