// Which chats' scheduled-message notice the user closed, for this page's life.

import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";

export interface ScheduledNoticeValue {
  dismissedChats: ReadonlySet<string>;
  showNotice: (chatId: number | string) => void;
  dismissNotice: (chatId: number | string) => void;
}

const ScheduledNoticeContext = createContext<ScheduledNoticeValue | null>(null);

export function ScheduledNoticeProvider({ children }: { children: ReactNode }) {
  const [dismissedChats, setDismissedChats] = useState<ReadonlySet<string>>(() => new Set());

  const showNotice = useCallback((chatId: number | string) => {
    const id = String(chatId);
    setDismissedChats((current) => {
      if (!current.has(id)) return current;
      const next = new Set(current);
      next.delete(id);
      return next;
    });
  }, []);

  const dismissNotice = useCallback((chatId: number | string) => {
    const id = String(chatId);
    setDismissedChats((current) => (current.has(id) ? current : new Set(current).add(id)));
  }, []);

  const value = useMemo(() => ({ dismissedChats, showNotice, dismissNotice }), [dismissedChats, showNotice, dismissNotice]);
  return <ScheduledNoticeContext.Provider value={value}>{children}</ScheduledNoticeContext.Provider>;
}

export function useScheduledNotice(): ScheduledNoticeValue {
  const value = useContext(ScheduledNoticeContext);
  if (!value) throw new Error("useScheduledNotice must be used within a ScheduledNoticeProvider");
  return value;
}
