// A column's icon: its emoji, else a dot in its colour (the letter colour of its name when it has none).

import { letterColour } from "../../kit/colour/palette";
import { isColourlessColumn, type Pipeline } from "../records/boardRecords";

export function ColumnIcon({ column }: { column: Pick<Pipeline, "name" | "color" | "photo"> }) {
  const emoji = typeof column.photo === "string" ? column.photo.trim() : "";
  if (emoji) return <span aria-hidden className="text-sm leading-none">{emoji}</span>;
  const colour = isColourlessColumn(column.color) ? letterColour((column.name.trim().charAt(0) || "A").toUpperCase()) : (column.color as string);
  return <span aria-hidden data-testid="column-colour" className="size-2.5 shrink-0 rounded-full" style={{ backgroundColor: colour }} />;
}
