// A searchable list of the folder tree: each entry shows its path (the folder names
// joined by " / ") and is indented 12 px per level.

import { useState } from "react";
import { cn } from "../../kit/cn";
import { Input } from "../../kit/ui/input";
import type { Folder } from "../records/boardRecords";

export interface FolderEntry {
  id: number;
  path: string;
  depth: number;
}

/** The tree flattened in order, each folder with its path; `without` and its descendants left out. */
export function folderEntries(folders: readonly Folder[], without: number | null = null, parents: string[] = []): FolderEntry[] {
  return folders
    .filter((folder) => folder.id !== without)
    .flatMap((folder) => {
      const names = [...parents, folder.name];
      return [{ id: folder.id, path: names.join(" / "), depth: parents.length }, ...folderEntries(folder.children ?? [], without, names)];
    });
}

interface FolderTreePickerProps {
  folders: readonly Folder[];
  selected: number | null;
  onSelect: (id: number) => void;
  without?: number | null;
}

export function FolderTreePicker({ folders, selected, onSelect, without = null }: FolderTreePickerProps) {
  const [search, setSearch] = useState("");
  const needle = search.trim().toLowerCase();
  const entries = folderEntries(folders, without).filter((entry) => entry.path.toLowerCase().includes(needle));
  return (
    <div className="flex flex-col gap-1">
      <Input placeholder="Buscar pasta" value={search} onChange={(event) => setSearch(event.target.value)} />
      <ul role="listbox" aria-label="Pasta" className="max-h-40 overflow-auto">
        {entries.map((entry) => (
          <li
            key={entry.id}
            role="option"
            aria-selected={entry.id === selected}
            className={cn("cursor-pointer rounded px-2 py-1 text-sm", entry.id === selected && "bg-accent")}
            style={{ paddingLeft: 8 + entry.depth * 12 }}
            onClick={() => onSelect(entry.id)}
          >
            {entry.path}
          </li>
        ))}
      </ul>
    </div>
  );
}
