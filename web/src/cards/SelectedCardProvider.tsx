// The card selected on a board or list. Holds its place in the application frame until the task details are built.

import type { ReactNode } from "react";

export function SelectedCardProvider({ children }: { children: ReactNode }) {
  return children;
}
