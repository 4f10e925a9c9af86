// One popover to choose either a base colour or an emoji for an icon; it closes on a
// choice unless told to stay open. Disabled, it shows only its trigger.

import { Check } from "lucide-react";
import { useState, type ReactNode } from "react";
import { cn } from "../cn";
import { Button } from "../ui/button";
import { Popover, PopoverContent, PopoverTrigger } from "../ui/popover";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "../ui/tabs";
import type { PickedEmoji } from "./EmojiPicker";
import { LazyEmojiPicker } from "./LazyEmojiPicker";

export const BASE_COLOURS = [
  { name: "Orange", value: "#ea580c" },
  { name: "Amber", value: "#d97706" },
  { name: "Yellow", value: "#ca8a04" },
  { name: "Lime", value: "#65a30d" },
  { name: "Green", value: "#16a34a" },
  { name: "Emerald", value: "#059669" },
  { name: "Cyan", value: "#0891b2" },
  { name: "Sky", value: "#0284c7" },
  { name: "Blue", value: "#2563eb" },
  { name: "Indigo", value: "#4f46e5" },
  { name: "Violet", value: "#7c3aed" },
  { name: "Purple", value: "#9333ea" },
  { name: "Fuchsia", value: "#c026d3" },
  { name: "Pink", value: "#db2777" },
  { name: "Rose", value: "#e11d48" },
  { name: "Yellow2", value: "#fde047" },
  { name: "Cyan2", value: "#67e8f9" },
  { name: "Teal", value: "#99f6e4" },
] as const;

interface ColorEmojiPickerProps {
  color?: string;
  emoji?: string;
  onColorChange: (color: string) => void;
  onEmojiChange: (emoji: PickedEmoji) => void;
  /** The trigger; by default a button naming the choice. */
  children?: ReactNode;
  disabled?: boolean;
  /** Stays open after a pick. */
  keepOpen?: boolean;
}

export function ColorEmojiPicker({ color, emoji, onColorChange, onEmojiChange, children, disabled, keepOpen = false }: ColorEmojiPickerProps) {
  const [open, setOpen] = useState(false);
  const picked = () => {
    if (!keepOpen) setOpen(false);
  };
  const trigger = children ?? (
    <Button variant="outline" size="sm" disabled={disabled}>
      {emoji ? `Selecionado: ${emoji}` : "Cor"}
    </Button>
  );
  if (disabled) return trigger;
  return (
    <Popover open={open} onOpenChange={setOpen}>
      <PopoverTrigger asChild>{trigger}</PopoverTrigger>
      <PopoverContent className="w-[320px] p-2">
        <Tabs defaultValue={emoji ? "emoji" : "color"}>
          <TabsList className="w-full">
            <TabsTrigger value="color">Cor</TabsTrigger>
            <TabsTrigger value="emoji">Emoji</TabsTrigger>
          </TabsList>
          <TabsContent value="color" className="flex flex-col gap-2 p-1">
            <h4 className="text-sm font-medium">Cores</h4>
            <p className="text-xs text-muted-foreground">Escolha uma cor base</p>
            <div className="grid grid-cols-6 gap-2">
              {BASE_COLOURS.map((item) => {
                const chosen = color?.toLowerCase() === item.value;
                return (
                  <button
                    key={item.name}
                    type="button"
                    aria-label={`Selecionar cor ${item.name}`}
                    aria-pressed={chosen}
                    className={cn(
                      "flex aspect-square items-center justify-center rounded-full outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2",
                      chosen && "ring-2 ring-foreground ring-offset-2 ring-offset-background",
                    )}
                    style={{ backgroundColor: item.value }}
                    onClick={() => {
                      onColorChange(item.value);
                      picked();
                    }}
                  >
                    {chosen && <Check className="size-4 text-white mix-blend-difference" aria-hidden />}
                  </button>
                );
              })}
            </div>
          </TabsContent>
          <TabsContent value="emoji" className="flex flex-col gap-1">
            <h4 className="px-1 text-sm font-medium">Icones</h4>
            <p className="px-1 text-xs text-muted-foreground">Ou selecione um emoji</p>
            <LazyEmojiPicker
              className="h-72 w-full p-0"
              onSelect={(choice) => {
                onEmojiChange(choice);
                picked();
              }}
            />
          </TabsContent>
        </Tabs>
      </PopoverContent>
    </Popover>
  );
}
