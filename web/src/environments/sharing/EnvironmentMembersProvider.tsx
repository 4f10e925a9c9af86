// The members of the selected environment. Holds its place in the provider tree until environment sharing is built.

import type { ReactNode } from "react";

export function EnvironmentMembersProvider({ children }: { children: ReactNode }) {
  return children;
}
