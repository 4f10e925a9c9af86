// Whether the inbox panel is open, for the frame that shows it and everything inside it.

import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";

export interface InboxPanelState {
  isOpen: boolean;
  open: () => void;
  close: () => void;
  toggle: () => void;
}

const InboxPanelContext = createContext<InboxPanelState | null>(null);

export function InboxPanelProvider({ children }: { children: ReactNode }) {
  const [isOpen, setIsOpen] = useState(false);
  const open = useCallback(() => setIsOpen(true), []);
  const close = useCallback(() => setIsOpen(false), []);
  const toggle = useCallback(() => setIsOpen((current) => !current), []);
  const value = useMemo(() => ({ isOpen, open, close, toggle }), [isOpen, open, close, toggle]);
  return <InboxPanelContext.Provider value={value}>{children}</InboxPanelContext.Provider>;
}

export function useInboxPanel(): InboxPanelState {
  const value = useContext(InboxPanelContext);
  if (!value) throw new Error("useInboxPanel must be used within InboxPanelProvider");
  return value;
}
