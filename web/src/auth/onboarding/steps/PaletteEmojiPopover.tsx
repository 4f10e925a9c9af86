// A round button showing an icon (the emoji, else the name's first letter, else "#") on
// its palette colour, with a pop-over to choose the colour and an optional emoji.

import { Check } from "lucide-react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { colourPalette, paletteEntryOf } from "../../../kit/colour/palette";
import { cn } from "../../../kit/cn";
import { LazyEmojiPicker } from "../../../kit/emoji/LazyEmojiPicker";
import { Button } from "../../../kit/ui/button";
import { Popover, PopoverContent, PopoverTrigger } from "../../../kit/ui/popover";

interface PaletteEmojiPopoverProps {
  label: string;
  name: string;
  colour: string;
  emoji: string;
  onColour: (name: string) => void;
  onEmoji: (emoji: string) => void;
  size?: "sm" | "lg";
}

export function iconLetter(emoji: string, name: string): string {
  return emoji || name.trim().charAt(0).toUpperCase() || "#";
}

export function PaletteEmojiPopover({ label, name, colour, emoji, onColour, onEmoji, size = "lg" }: PaletteEmojiPopoverProps) {
  const { t } = useTranslation();
  const shade = paletteEntryOf(colour).light;
  return (
    <Popover>
      <PopoverTrigger asChild>
        <button
          type="button"
          aria-label={label}
          style={{ backgroundColor: shade.bg, color: shade.text }}
          className={cn("flex shrink-0 items-center justify-center rounded-full font-semibold", size === "lg" ? "size-12 text-xl" : "size-7 text-sm")}
        >
          {iconLetter(emoji, name)}
        </button>
      </PopoverTrigger>
      <PopoverContent className="flex w-80 flex-col gap-3">
        <p className="text-sm font-medium">{t("onboarding.environment.color", "Cor")}</p>
        <div className="grid grid-cols-10 gap-1">
          {colourPalette.map((entry) => (
            <button
              key={entry.name}
              type="button"
              aria-label={entry.name}
              aria-pressed={entry.name === colour}
              onClick={() => onColour(entry.name)}
              style={{ backgroundColor: entry.light.accent }}
              className="flex size-6 items-center justify-center rounded-full text-white"
            >
              {entry.name === colour && <Check aria-hidden className="size-3" />}
            </button>
          ))}
        </div>
        <div className="flex items-center justify-between">
          <p className="text-sm font-medium">{t("onboarding.environment.icon_optional", "Ícone (opcional)")}</p>
          {emoji && (
            <Button type="button" variant="ghost" size="xs" onClick={() => onEmoji("")}>
              {t("onboarding.environment.remove", "Remover")}
            </Button>
          )}
        </div>
        <LazyEmojiPicker onSelect={(picked) => onEmoji(picked.native)} className="h-64" />
      </PopoverContent>
    </Popover>
  );
}
