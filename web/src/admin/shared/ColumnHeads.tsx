// The header row of a console table; the actions column is aligned right.

import { TableHead, TableHeader, TableRow } from "../../kit/ui/table";

export const ACTIONS_COLUMN = "Ações";

export function ColumnHeads({ columns }: { columns: readonly string[] }) {
  return (
    <TableHeader>
      <TableRow>
        {columns.map((column) => (
          <TableHead key={column} className={column === ACTIONS_COLUMN ? "text-right" : undefined}>
            {column}
          </TableHead>
        ))}
      </TableRow>
    </TableHeader>
  );
}
