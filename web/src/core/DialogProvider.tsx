// Keeps at most one application-level dialog open. What describes a dialog is up to
// the pages that open it.

import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";

interface DialogState {
  activeDialog: unknown;
  openDialog: (dialog: unknown) => void;
  closeDialog: (callback?: () => void) => void;
}

const DialogContext = createContext<DialogState | null>(null);

export function DialogProvider({ children }: { children: ReactNode }) {
  const [activeDialog, setActiveDialog] = useState<unknown>(null);

  const openDialog = useCallback((dialog: unknown) => setActiveDialog(() => dialog), []);
  const closeDialog = useCallback((callback?: () => void) => {
    callback?.();
    setActiveDialog(null);
  }, []);

  const value = useMemo(() => ({ activeDialog, openDialog, closeDialog }), [activeDialog, openDialog, closeDialog]);
  return <DialogContext.Provider value={value}>{children}</DialogContext.Provider>;
}

export function useDialog(): DialogState {
  const state = useContext(DialogContext);
  if (!state) throw new Error("useDialog must be used inside <DialogProvider>");
  return state;
}
