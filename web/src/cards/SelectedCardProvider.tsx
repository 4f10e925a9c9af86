// The card selected on a board or list, for the views that mark it.

import { createContext, useContext, useMemo, useState, type ReactNode } from "react";

export interface SelectedCard {
  selectedCard: unknown;
  setSelectedCard: (card: unknown) => void;
  setCardId: (id: unknown) => void;
  selecteDataCard: undefined;
  isLoading: false;
}

const SelectedCardContext = createContext<SelectedCard | null>(null);

const ignoreCardId = () => undefined;

export function SelectedCardProvider({ children }: { children: ReactNode }) {
  const [selectedCard, setSelectedCard] = useState<unknown>(null);
  const value = useMemo<SelectedCard>(
    () => ({ selectedCard, setSelectedCard, setCardId: ignoreCardId, selecteDataCard: undefined, isLoading: false }),
    [selectedCard],
  );
  return <SelectedCardContext.Provider value={value}>{children}</SelectedCardContext.Provider>;
}

export function useSelectedCard(): SelectedCard {
  const value = useContext(SelectedCardContext);
  if (!value) throw new Error("useSelectedCard must be used within a SelectedCardProvider");
  return value;
}
