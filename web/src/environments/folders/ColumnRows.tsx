// The first columns of a new environment: each with its name and colour or emoji,
// removable; a new row starts black.

import { Plus, X } from "lucide-react";
import { Button } from "../../kit/ui/button";
import { Input } from "../../kit/ui/input";
import type { NewColumnRow } from "./environmentCreate";
import { IconChoice } from "./IconChoice";

export function ColumnRows({ columns, onChange }: { columns: NewColumnRow[]; onChange: (columns: NewColumnRow[]) => void }) {
  const set = (index: number, patch: Partial<NewColumnRow>) => onChange(columns.map((column, at) => (at === index ? { ...column, ...patch } : column)));
  return (
    <div className="flex flex-col gap-2">
      {columns.map((column, index) => (
        <div key={index} className="flex items-center gap-2">
          <IconChoice color={column.color} emoji={column.photo} onChange={(color, photo) => set(index, { color: photo ? "" : color, photo })} />
          <Input aria-label={`Coluna ${index + 1}`} value={column.name} onChange={(event) => set(index, { name: event.target.value })} />
          <Button type="button" variant="ghost" size="icon" aria-label="Remover coluna" onClick={() => onChange(columns.filter((_, at) => at !== index))}>
            <X />
          </Button>
        </div>
      ))}
      <Button type="button" variant="outline" size="sm" onClick={() => onChange([...columns, { name: "", color: "#000", photo: "" }])}>
        <Plus /> Coluna
      </Button>
    </div>
  );
}
