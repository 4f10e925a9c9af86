// A name in a colour: the colour at 15 % behind the text, at 40 % as the inner outline.

import { X } from "lucide-react";
import type { CSSProperties, ReactNode } from "react";
import { cn } from "./cn";
import { hexToRgba } from "./colour/hexToRgba";
import { paletteEntryOf } from "./colour/palette";

interface BadgeProps {
  name: string;
  /** A hex colour or a palette name. */
  color: string;
  icon?: ReactNode;
  onClick?: () => void;
  onRemove?: () => void;
  className?: string;
}

function badgeColour(color: string): string {
  return /^#[0-9a-f]{6}$/i.test(color.trim()) ? color.trim() : paletteEntryOf(color).light.accent;
}

export function Badge({ name, color, icon, onClick, onRemove, className }: BadgeProps) {
  const colour = badgeColour(color);
  const style: CSSProperties = {
    color: colour,
    backgroundColor: hexToRgba(colour, 0.15),
    boxShadow: `inset 0 0 0 1px ${hexToRgba(colour, 0.4)}`,
  };
  const content = (
    <>
      {icon}
      <span className="truncate">{name}</span>
    </>
  );
  return (
    <span data-slot="name-badge" style={style} className={cn("inline-flex max-w-full items-center gap-1 rounded-full px-2 py-0.5 text-xs font-medium", className)}>
      {onClick ? (
        <button type="button" onClick={onClick} className="inline-flex min-w-0 items-center gap-1 rounded-full outline-none focus-visible:underline">
          {content}
        </button>
      ) : (
        content
      )}
      {onRemove && (
        <button type="button" onClick={onRemove} className="-mr-0.5 rounded-full p-0.5 opacity-70 outline-none hover:opacity-100 focus-visible:ring-2 focus-visible:ring-current">
          <X className="size-3" aria-hidden />
          <span className="sr-only">Remove</span>
        </button>
      )}
    </span>
  );
}
