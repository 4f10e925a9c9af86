// The admin console's session. Holds its place in the provider tree until the console is built.

import type { ReactNode } from "react";

export function AdminAuthProvider({ children }: { children: ReactNode }) {
  return children;
}
