// The emoji picker: search, a category bar that follows the scroll position, a grid of
// eight columns, and the recently used emojis first.

import type { Emoji } from "@emoji-mart/data";
import { Apple, Car, Clock, Dumbbell, Flag, Heart, Lightbulb, PawPrint, Smile } from "lucide-react";
import { memo, useCallback, useMemo, useRef, useState, type ComponentType, type PointerEvent } from "react";
import { cn } from "../cn";
import { useAsRef } from "../hooks/useAsRef";
import { Input } from "../ui/input";
import { emojiById, emojiCategories, nativeOf, RECENT_CATEGORY, searchEmojis } from "./emojiData";
import { readRecentEmojis, rememberEmoji } from "./recentEmojis";

export interface PickedEmoji {
  id: string;
  native: string;
  name: string;
}

interface EmojiPickerProps {
  onSelect: (emoji: PickedEmoji) => void;
  /** Emoji ids that are not offered. */
  exclude?: string[];
  autoFocus?: boolean;
  className?: string;
}

const CATEGORY_ICONS: Readonly<Record<string, ComponentType<{ className?: string }>>> = {
  recent: Clock,
  people: Smile,
  nature: PawPrint,
  foods: Apple,
  activity: Dumbbell,
  places: Car,
  objects: Lightbulb,
  symbols: Heart,
  flags: Flag,
};

const ACTIVE_SECTION_OFFSET_PX = 80;
const SCROLL_QUIET_MS = 200;

interface Section {
  id: string;
  label: string;
  emojis: Emoji[];
}

const EmojiGrid = memo(function EmojiGrid({
  emojis,
  onPick,
  onHover,
}: {
  emojis: Emoji[];
  onPick: (emoji: Emoji) => void;
  onHover: (emoji: Emoji | null, target?: HTMLElement) => void;
}) {
  return (
    <div role="grid" className="grid grid-cols-8 gap-0.5">
      {emojis.map((emoji) => (
        <button
          key={emoji.id}
          type="button"
          aria-label={emoji.name}
          className="flex aspect-square items-center justify-center rounded-md text-xl outline-none hover:bg-accent focus-visible:ring-2 focus-visible:ring-ring"
          onClick={() => onPick(emoji)}
          onPointerEnter={(event: PointerEvent<HTMLButtonElement>) => onHover(emoji, event.currentTarget)}
          onPointerLeave={() => onHover(null)}
        >
          {nativeOf(emoji)}
        </button>
      ))}
    </div>
  );
});

export function EmojiPicker({ onSelect, exclude, autoFocus, className }: EmojiPickerProps) {
  const [query, setQuery] = useState("");
  const [recent, setRecent] = useState(readRecentEmojis);
  const [activeSection, setActiveSection] = useState<string>(RECENT_CATEGORY.id);
  const [hovered, setHovered] = useState<{ name: string; left: number; top: number } | null>(null);
  const scroller = useRef<HTMLDivElement>(null);
  const scrolling = useRef<number | undefined>(undefined);
  const excluded = useMemo(() => new Set(exclude ?? []), [exclude]);

  const sections = useMemo<Section[]>(() => {
    const pick = (ids: string[]) => ids.filter((id) => !excluded.has(id)).flatMap((id) => emojiById(id) ?? []);
    const all = emojiCategories.map((category) => ({ id: category.id, label: category.label, emojis: pick(category.emojis) }));
    return [{ id: RECENT_CATEGORY.id, label: RECENT_CATEGORY.label, emojis: pick(recent) }, ...all].filter((section) => section.emojis.length > 0);
  }, [recent, excluded]);

  const results = useMemo(() => (query.trim() ? searchEmojis(query, excluded) : null), [query, excluded]);

  const select = useAsRef(onSelect);
  const pick = useCallback(
    (emoji: Emoji) => {
      setRecent(rememberEmoji(emoji.id));
      select.current({ id: emoji.id, native: nativeOf(emoji), name: emoji.name });
    },
    [select],
  );

  const hover = useCallback((emoji: Emoji | null, target?: HTMLElement) => {
    if (!emoji || !target || scrolling.current !== undefined) return setHovered(null);
    const container = scroller.current;
    setHovered({
      name: emoji.name,
      left: target.offsetLeft + target.offsetWidth / 2 + 8,
      top: target.offsetTop - (container?.scrollTop ?? 0) + (container?.offsetTop ?? 0) - 4,
    });
  }, []);

  const onScroll = () => {
    setHovered(null);
    window.clearTimeout(scrolling.current);
    scrolling.current = window.setTimeout(() => (scrolling.current = undefined), SCROLL_QUIET_MS);
    const container = scroller.current;
    if (!container) return;
    let current: string | undefined = sections[0]?.id;
    for (const element of container.querySelectorAll<HTMLElement>("[data-emoji-section]")) {
      if (element.offsetTop - container.scrollTop <= ACTIVE_SECTION_OFFSET_PX) current = element.dataset.emojiSection ?? current;
    }
    if (current) setActiveSection(current);
  };

  const jumpTo = (id: string) => {
    const container = scroller.current;
    const section = container?.querySelector<HTMLElement>(`[data-emoji-section="${id}"]`);
    if (container && section) container.scrollTop = section.offsetTop;
    setActiveSection(id);
  };

  return (
    <div data-slot="emoji-picker" className={cn("relative flex h-80 w-80 flex-col gap-2 p-2", className)}>
      <Input
        type="search"
        aria-label="Buscar"
        placeholder="Buscar"
        value={query}
        autoFocus={autoFocus}
        onChange={(event) => setQuery(event.target.value)}
        className="h-8"
      />
      {!results && (
        <div role="tablist" aria-label="Categorias" className="flex justify-between">
          {sections.map((section) => {
            const Icon = CATEGORY_ICONS[section.id] ?? Smile;
            return (
              <button
                key={section.id}
                type="button"
                role="tab"
                aria-selected={activeSection === section.id}
                aria-label={section.label}
                title={section.label}
                onClick={() => jumpTo(section.id)}
                className="flex size-7 items-center justify-center rounded-md text-muted-foreground outline-none hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring aria-selected:bg-accent aria-selected:text-accent-foreground"
              >
                <Icon className="size-4" />
              </button>
            );
          })}
        </div>
      )}
      <div ref={scroller} onScroll={onScroll} className="relative min-h-0 flex-1 overflow-y-auto pr-1">
        {results ? (
          results.length > 0 ? (
            <EmojiGrid emojis={results} onPick={pick} onHover={hover} />
          ) : (
            <p className="py-8 text-center text-sm text-muted-foreground">Nenhum emoji encontrado</p>
          )
        ) : (
          sections.map((section) => (
            <section key={section.id} data-emoji-section={section.id} aria-label={section.label} className="[contain-intrinsic-size:auto_300px] [content-visibility:auto]">
              <h3 className="sticky top-0 z-10 bg-popover/95 py-1 text-xs font-medium text-muted-foreground">{section.label}</h3>
              <EmojiGrid emojis={section.emojis} onPick={pick} onHover={hover} />
            </section>
          ))
        )}
      </div>
      {hovered && (
        <div
          role="tooltip"
          className="pointer-events-none absolute z-20 -translate-x-1/2 -translate-y-full rounded-md bg-foreground px-2 py-1 text-xs whitespace-nowrap text-background"
          style={{ left: hovered.left, top: hovered.top }}
        >
          {hovered.name}
        </div>
      )}
    </div>
  );
}
