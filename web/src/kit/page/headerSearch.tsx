// The slot of the page header's message and conversation search. The chat side fills it
// once for the whole application; pages may hide it.

import { createContext, useContext, type ReactNode } from "react";

const HeaderSearchContext = createContext<ReactNode>(null);

export function HeaderSearchProvider({ search, children }: { search: ReactNode; children: ReactNode }) {
  return <HeaderSearchContext.Provider value={search}>{children}</HeaderSearchContext.Provider>;
}

export function useHeaderSearch(): ReactNode {
  return useContext(HeaderSearchContext);
}
