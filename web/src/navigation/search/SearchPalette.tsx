// The global search palette; the frame holds whether it is open.

export interface SearchPaletteProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

export function SearchPalette({ open }: SearchPaletteProps) {
  return open ? <div data-slot="search-palette" role="dialog" aria-label="Pesquisar" /> : null;
}
