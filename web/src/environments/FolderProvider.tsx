// The selected sidebar folder. Holds its place in the provider tree until the folders are built.

import type { ReactNode } from "react";

export function FolderProvider({ children }: { children: ReactNode }) {
  return children;
}
