// The footer of the console's paged lists: the total with its noun, the refreshing marker,
// and "Anterior"/"Próxima" around the page number.

import { Button } from "../../kit/ui/button";

export interface ListFooterProps {
  total: number;
  /** The noun for one and for several: [" cliente", " clientes"]. */
  nouns: readonly [string, string];
  page: number;
  pageCount: number;
  refreshing: boolean;
  onPage: (page: number) => void;
}

export function ListFooter({ total, nouns, page, pageCount, refreshing, onPage }: ListFooterProps) {
  const pages = Math.max(1, pageCount);
  return (
    <div data-slot="list-footer" className="flex flex-wrap items-center justify-between gap-3 px-1 py-3 text-sm text-muted-foreground">
      <p>
        {total}
        {total === 1 ? nouns[0] : nouns[1]}
        {refreshing ? " · atualizando…" : null}
      </p>
      <div className="flex items-center gap-2">
        <Button type="button" variant="outline" size="sm" disabled={refreshing || page <= 1} onClick={() => onPage(page - 1)}>
          Anterior
        </Button>
        <span>{`Página ${page} de ${pages}`}</span>
        <Button type="button" variant="outline" size="sm" disabled={refreshing || page >= pages} onClick={() => onPage(page + 1)}>
          Próxima
        </Button>
      </div>
    </div>
  );
}
