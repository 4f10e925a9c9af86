// The enterprise's layout preferences. Holds its place in the application frame until the layout memory is built.

import type { ReactNode } from "react";

export function EnterprisePreferencesProvider({ children }: { children: ReactNode }) {
  return children;
}
