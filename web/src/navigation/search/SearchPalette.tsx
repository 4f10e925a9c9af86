// The global search palette; the frame holds whether it is open. The server filters, so
// the command list shows the answer as it comes; closing resets the text, the category
// and both filters.

import { useVirtualizer } from "@tanstack/react-virtual";
import { useRef, useState, type ReactNode, type RefObject } from "react";
import { Command, CommandEmpty, CommandGroup, CommandInput, CommandItem, CommandList, CommandSeparator } from "../../kit/ui/command";
import { Dialog, DialogContent, DialogTitle } from "../../kit/ui/dialog";
import { Spinner } from "../../kit/ui/spinner";
import { cn } from "../../kit/cn";
import { useFrameEnterpriseUuid } from "../frame/useFrameNavigation";
import { offersAssigned, offersCreated, SEARCH_CATEGORIES, type SearchCategory, type SearchResults, type SearchState } from "./globalSearch";
import { CardRow, ChatRow, DocumentRow, MessageRow, NoteRow } from "./SearchRows";
import { useGlobalSearch } from "./useGlobalSearch";
import { useOpenSearchResult, type SearchSelection } from "./useOpenSearchResult";

export interface SearchPaletteProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** Told of every chosen result. */
  onSelect?: (selection: SearchSelection) => void;
}

const INITIAL: SearchState = { text: "", category: "tudo", assignedToMe: false, createdByMe: false };

type ListedCategory = Exclude<SearchCategory, "tudo">;

interface Section {
  category: ListedCategory;
  heading: string;
  /** How many "tudo" shows. */
  limit: number;
  empty: [found: string, recent: string];
  items: (results: SearchResults) => SearchSelection[];
}

const SECTIONS: readonly Section[] = [
  { category: "cards", heading: "Cards", limit: 5, empty: ["Nenhum card encontrado.", "Nenhum card recente."], items: (r) => r.cards.map((data) => ({ type: "card", data })) },
  { category: "chats", heading: "Chats", limit: 3, empty: ["Nenhum chat encontrado.", "Nenhum chat recente."], items: (r) => r.chats.map((data) => ({ type: "chat", data })) },
  {
    category: "conversas",
    heading: "Conversas",
    limit: 3,
    empty: ["Nenhuma conversa encontrada.", "Nenhuma conversa recente."],
    items: (r) => r.messages.map((data) => ({ type: "conversa", data })),
  },
  { category: "notas", heading: "Notas", limit: 3, empty: ["Nenhuma nota encontrada.", "Nenhuma nota recente."], items: (r) => r.notes.map((data) => ({ type: "nota", data })) },
  {
    category: "documentos",
    heading: "Documentos",
    limit: 3,
    empty: ["Nenhum documento encontrado.", "Nenhum documento recente."],
    items: (r) => r.documents.map((data) => ({ type: "documento", data })),
  },
];

function selectionKey(selection: SearchSelection): string {
  switch (selection.type) {
    case "card":
    case "chat":
      return `${selection.type}-${selection.data.id}`;
    case "conversa":
      return `conversa-${selection.data.message_id}`;
    case "nota":
      return `nota-${selection.data.id ?? selection.data.numeric_id}`;
    case "documento":
      return `documento-${selection.data.source}-${selection.data.id}`;
  }
}

function ResultRow({ selection }: { selection: SearchSelection }) {
  switch (selection.type) {
    case "card":
      return <CardRow card={selection.data} />;
    case "chat":
      return <ChatRow chat={selection.data} />;
    case "conversa":
      return <MessageRow message={selection.data} />;
    case "nota":
      return <NoteRow note={selection.data} />;
    case "documento":
      return <DocumentRow document={selection.data} />;
  }
}

function FilterToggle({ label, on, onChange }: { label: string; on: boolean; onChange: (on: boolean) => void }) {
  return (
    <button type="button" aria-pressed={on} className={cn("rounded-full border px-2 py-0.5 text-xs", on && "border-primary bg-primary/10")} onClick={() => onChange(!on)}>
      {label}
    </button>
  );
}

export interface SearchResultListProps {
  results: SearchResults;
  category: SearchCategory;
  withText: boolean;
  onChoose: (selection: SearchSelection) => void;
  /** The scrolling list, which a long single category renders only the visible part of. */
  scrollRef: RefObject<HTMLDivElement | null>;
}

/** Above this many rows a category renders only the rows in view. */
export const VIRTUAL_ABOVE = 60;
const ROW_HEIGHT = 44;
const OVERSCAN = 8;

function VirtualRows({ items, row, scrollRef }: { items: readonly SearchSelection[]; row: (selection: SearchSelection) => ReactNode; scrollRef: RefObject<HTMLDivElement | null> }) {
  // The virtualizer's functions change as it measures; the component is drawn afresh each time.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({ count: items.length, getScrollElement: () => scrollRef.current, estimateSize: () => ROW_HEIGHT, overscan: OVERSCAN });
  return (
    <div className="relative" style={{ height: virtualizer.getTotalSize() }}>
      {virtualizer.getVirtualItems().map((entry) => {
        const selection = items[entry.index];
        return selection ? (
          <div key={entry.key} data-index={entry.index} ref={virtualizer.measureElement} className="absolute inset-x-0 top-0" style={{ transform: `translateY(${entry.start}px)` }}>
            {row(selection)}
          </div>
        ) : null;
      })}
    </div>
  );
}

/** The groups of an answer: a few of each kind in "tudo", all of one kind otherwise. */
export function SearchResultList({ results, category, withText, onChoose, scrollRef }: SearchResultListProps) {
  const suffix = withText ? "" : " recentes";
  const row = (selection: SearchSelection) => {
    const key = selectionKey(selection);
    return (
      <CommandItem key={key} value={key} onSelect={() => onChoose(selection)}>
        <ResultRow selection={selection} />
      </CommandItem>
    );
  };
  if (category !== "tudo") {
    const section = SECTIONS.find((entry) => entry.category === category);
    const items = section?.items(results) ?? [];
    if (!section || items.length === 0) return <CommandEmpty>{section?.empty[withText ? 0 : 1]}</CommandEmpty>;
    return (
      <CommandGroup heading={`${section.heading}${suffix}`}>
        {items.length > VIRTUAL_ABOVE ? <VirtualRows items={items} row={row} scrollRef={scrollRef} /> : items.map(row)}
      </CommandGroup>
    );
  }
  const groups = SECTIONS.map((section) => ({ section, items: section.items(results).slice(0, section.limit) })).filter(({ items }) => items.length > 0);
  if (groups.length === 0) return <CommandEmpty>Nenhum resultado encontrado.</CommandEmpty>;
  return groups.map(({ section, items }, index) => (
    <div key={section.category}>
      {index > 0 && <CommandSeparator />}
      <CommandGroup heading={section.category === "cards" ? `Cards${suffix}` : section.heading}>{items.map(row)}</CommandGroup>
    </div>
  ));
}

function PaletteBody({ onClose, onSelect }: { onClose: () => void; onSelect?: (selection: SearchSelection) => void }) {
  const [state, setState] = useState(INITIAL);
  const search = useGlobalSearch(state, true);
  const listRef = useRef<HTMLDivElement>(null);
  const open = useOpenSearchResult(useFrameEnterpriseUuid());
  const change = (next: Partial<SearchState>) => setState((current) => ({ ...current, ...next }));
  const choose = (selection: SearchSelection) => {
    onClose();
    onSelect?.(selection);
    open(selection);
  };
  // A filter the new category does not offer is switched off.
  const changeCategory = (category: SearchCategory) =>
    setState((current) => ({ ...current, category, assignedToMe: current.assignedToMe && offersAssigned(category), createdByMe: current.createdByMe && offersCreated(category) }));
  const setText = (text: string) => change(text === "" ? { text, assignedToMe: false, createdByMe: false } : { text });
  return (
    <Command shouldFilter={false} label="Pesquisar" className="rounded-none">
      <div className="relative">
        <CommandInput value={state.text} onValueChange={setText} placeholder="Pesquisar cards, chats, notas e documentos..." />
        {search.refreshing && <Spinner data-search-refreshing className="absolute top-2.5 right-3 size-4" />}
      </div>
      <div role="group" aria-label="Categorias" className="flex flex-wrap gap-1 border-b px-2 py-1.5">
        {SEARCH_CATEGORIES.map(({ value, label }) => (
          <button
            key={value}
            type="button"
            aria-pressed={state.category === value}
            className={cn("rounded-md px-2 py-1 text-xs", state.category === value && "bg-accent font-medium")}
            onClick={() => changeCategory(value)}
          >
            {label}
          </button>
        ))}
      </div>
      {(offersAssigned(state.category) || offersCreated(state.category)) && (
        <div className="flex gap-1 px-2 py-1.5">
          {offersAssigned(state.category) && <FilterToggle label="Atribuídos a mim" on={state.assignedToMe} onChange={(assignedToMe) => change({ assignedToMe })} />}
          {offersCreated(state.category) && <FilterToggle label="Criadas por mim" on={state.createdByMe} onChange={(createdByMe) => change({ createdByMe })} />}
        </div>
      )}
      <CommandList ref={listRef} className="max-h-[min(60vh,480px)]">
        {search.firstLoad ? (
          <div className="py-6 text-center text-sm text-muted-foreground">Carregando…</div>
        ) : (
          <SearchResultList results={search.results} category={state.category} withText={search.searchedText !== ""} onChoose={choose} scrollRef={listRef} />
        )}
      </CommandList>
    </Command>
  );
}

export function SearchPalette({ open, onOpenChange, onSelect }: SearchPaletteProps) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-slot="search-palette" aria-describedby={undefined} showCloseButton={false} className="overflow-hidden p-0 sm:max-w-xl">
        <DialogTitle className="sr-only">Pesquisar</DialogTitle>
        {open && <PaletteBody onClose={() => onOpenChange(false)} onSelect={onSelect} />}
      </DialogContent>
    </Dialog>
  );
}
