// The title block of settings-style pages: icon, title (a button with a title action),
// subtitle and an action on the right. A layout that offers a header slot through the
// header-action context also gets the action drawn there.

import { createContext, useContext, useMemo, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { cn } from "../cn";

export interface HeaderActionSlot {
  slot: HTMLElement | null;
  setSlot: (slot: HTMLElement | null) => void;
}

const HeaderActionContext = createContext<HeaderActionSlot | null>(null);

export function HeaderActionProvider({ children }: { children: ReactNode }) {
  const [slot, setSlot] = useState<HTMLElement | null>(null);
  const value = useMemo(() => ({ slot, setSlot }), [slot]);
  return <HeaderActionContext.Provider value={value}>{children}</HeaderActionContext.Provider>;
}

/** The layout's header slot; null outside a layout that offers one. */
export function useHeaderActionSlot(): HeaderActionSlot | null {
  return useContext(HeaderActionContext);
}

export interface PageHeroProps {
  title: ReactNode;
  icon?: ReactNode;
  subtitle?: ReactNode;
  onTitleClick?: () => void;
  action?: ReactNode;
  className?: string;
}

export function PageHero({ title, icon, subtitle, onTitleClick, action, className }: PageHeroProps) {
  const slot = useHeaderActionSlot()?.slot ?? null;
  return (
    <header data-slot="page-hero" className={cn("flex items-center gap-3 px-4 py-4 md:px-6", className)}>
      {icon && <span className="flex size-8 shrink-0 items-center justify-center text-muted-foreground">{icon}</span>}
      <div className="flex min-w-0 flex-1 items-baseline gap-2">
        <h1 className="truncate font-display text-xl font-semibold tracking-tight">
          {onTitleClick ? (
            <button type="button" onClick={onTitleClick} className="hover:underline">
              {title}
            </button>
          ) : (
            title
          )}
        </h1>
        {subtitle && (
          <>
            <span aria-hidden className="text-muted-foreground">
              /
            </span>
            <span className="truncate text-sm text-muted-foreground">{subtitle}</span>
          </>
        )}
      </div>
      {action && <div className="flex shrink-0 items-center gap-2">{action}</div>}
      {action && slot && createPortal(action, slot)}
    </header>
  );
}
