// The selected sidebar folder, kept in localStorage "selectedFolder"; an unreadable value reads as none.

import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";
import { readLocalJson, writeLocal } from "../../kit/storage";
import type { BreadcrumbEntry, Environment } from "../../core/currentEnvironment/environment";

export const SELECTED_FOLDER_KEY = "selectedFolder";

export interface SelectedFolder {
  id: number;
  folder: { id: number; name: string; emoji?: string | null; environments?: Environment[] };
  environment?: Environment | null;
  breadcrumb?: BreadcrumbEntry[];
}

export interface FolderContextValue {
  folder: SelectedFolder | null;
  handleFolderChange: (folder: SelectedFolder | null) => void;
  updateFolderData: (patch: { name?: string; emoji?: string }) => void;
}

const FolderContext = createContext<FolderContextValue | null>(null);

function storedFolder(): SelectedFolder | null {
  const value = readLocalJson(SELECTED_FOLDER_KEY);
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const folder = (value as { folder?: unknown }).folder;
  return typeof folder === "object" && folder !== null ? (value as SelectedFolder) : null;
}

export function FolderProvider({ children }: { children: ReactNode }) {
  const [folder, setFolder] = useState<SelectedFolder | null>(storedFolder);

  const store = useCallback((next: SelectedFolder | null) => {
    setFolder(next);
    writeLocal(SELECTED_FOLDER_KEY, JSON.stringify(next));
  }, []);

  const updateFolderData = useCallback(
    (patch: { name?: string; emoji?: string }) => {
      setFolder((current) => {
        if (!current) return current;
        const next = { ...current, folder: { ...current.folder, ...patch } };
        writeLocal(SELECTED_FOLDER_KEY, JSON.stringify(next));
        return next;
      });
    },
    [],
  );

  const value = useMemo(() => ({ folder, handleFolderChange: store, updateFolderData }), [folder, store, updateFolderData]);
  return <FolderContext.Provider value={value}>{children}</FolderContext.Provider>;
}

export function useFolderContext(): FolderContextValue {
  const value = useContext(FolderContext);
  if (!value) throw new Error("useFolderContext must be used within an FolderProvider");
  return value;
}
