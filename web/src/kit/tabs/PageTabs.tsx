// The page's tab row: the animated "pill" row, or an underlined row on wide screens that
// becomes a drop-down of the tabs on phones.

import { Check, ChevronDown } from "lucide-react";
import { cn } from "../cn";
import { useIsMobile } from "../hooks/useIsMobile";
import { Button } from "../ui/button";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../ui/dropdown-menu";
import { AnimatedTabs, type AnimatedTabItem } from "./AnimatedTabs";

interface PageTabsProps {
  label: string;
  items: AnimatedTabItem[];
  activeKey: string;
  onSelect: (key: string) => void;
  onReorder?: (keys: string[]) => void;
  variant?: "pill" | "underline";
}

export function PageTabs({ variant = "pill", ...props }: PageTabsProps) {
  const isMobile = useIsMobile();
  if (variant === "pill") return <AnimatedTabs {...props} />;
  const { label, items, activeKey, onSelect } = props;
  const active = items.find((item) => item.key === activeKey);

  if (isMobile) {
    return (
      <DropdownMenu>
        <DropdownMenuTrigger asChild>
          <Button variant="outline" size="sm" aria-label={label}>
            {active?.icon}
            {active?.label}
            <ChevronDown aria-hidden />
          </Button>
        </DropdownMenuTrigger>
        <DropdownMenuContent align="start">
          {items.map((item) => (
            <DropdownMenuItem key={item.key} disabled={item.disabled} onSelect={() => onSelect(item.key)}>
              {item.icon}
              {item.label}
              {item.key === activeKey && <Check className="ml-auto" aria-hidden />}
            </DropdownMenuItem>
          ))}
        </DropdownMenuContent>
      </DropdownMenu>
    );
  }

  return (
    <div role="tablist" aria-label={label} className="flex items-center gap-4 border-b">
      {items.map((item) => (
        <button
          key={item.key}
          type="button"
          role="tab"
          aria-selected={item.key === activeKey}
          disabled={item.disabled}
          onClick={() => onSelect(item.key)}
          className={cn(
            "relative inline-flex h-10 items-center gap-1.5 px-1 text-sm font-medium text-muted-foreground outline-none hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring disabled:opacity-50 [&_svg]:size-4",
            item.key === activeKey && "text-foreground after:absolute after:inset-x-0 after:-bottom-px after:h-0.5 after:rounded-full after:bg-primary",
          )}
        >
          {item.icon}
          {item.label}
        </button>
      ))}
    </div>
  );
}
