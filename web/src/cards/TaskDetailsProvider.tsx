// The task details state. Holds its place in the application frame until the task details are built.

import type { ReactNode } from "react";

export function TaskDetailsProvider({ children }: { children: ReactNode }) {
  return children;
}
