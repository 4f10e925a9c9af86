// A server-paged list of the console: its table with the column heads, and the footer.

import type { ReactNode } from "react";
import { Table, TableBody, TableHead, TableHeader, TableRow } from "../../kit/ui/table";
import type { Paged } from "./filteredPage";
import { ListFooter } from "./ListFooter";

export interface PagedTableProps {
  columns: readonly string[];
  answer: Paged<unknown>;
  nouns: readonly [string, string];
  page: number;
  refreshing: boolean;
  onPage: (page: number) => void;
  children: ReactNode;
}

export function PagedTable({ columns, answer, nouns, page, refreshing, onPage, children }: PagedTableProps) {
  return (
    <>
      <Table>
        <TableHeader>
          <TableRow>
            {columns.map((column) => (
              <TableHead key={column}>{column}</TableHead>
            ))}
          </TableRow>
        </TableHeader>
        <TableBody>{children}</TableBody>
      </Table>
      <ListFooter total={answer.total} nouns={nouns} page={page} pageCount={answer.last_page} refreshing={refreshing} onPage={onPage} />
    </>
  );
}
