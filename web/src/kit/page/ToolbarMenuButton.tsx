import type { ComponentProps } from "react";
import { cn } from "../cn";
import { Button } from "../ui/button";

interface ToolbarMenuButtonProps extends ComponentProps<typeof Button> {
  /** An environment filter is active: green dot. */
  filterActive?: boolean;
  /** A setting is active: brand-coloured dot. */
  settingActive?: boolean;
}

export function ToolbarMenuButton({ filterActive, settingActive, className, children, ...props }: ToolbarMenuButtonProps) {
  return (
    <Button variant="outline" size="sm" className={cn("relative", className)} {...props}>
      {children}
      {(filterActive || settingActive) && (
        <span
          data-slot="toolbar-dot"
          aria-hidden
          className={cn("absolute -top-0.5 -right-0.5 size-2.5 rounded-full ring-2 ring-background", filterActive ? "bg-green-500" : "bg-brand")}
        />
      )}
    </Button>
  );
}
