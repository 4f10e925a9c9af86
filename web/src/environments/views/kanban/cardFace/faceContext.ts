// What every face of a board shares: the environment, the view's column visibility,
// whether the user may edit, the card open in details, and the face's actions.

import { createContext, useContext } from "react";
import type { Card } from "../../../../cards/cardRecords";
import type { Environment } from "../../../../core/currentEnvironment/environment";
import type { BoardEntry } from "../../../board/boardEntries";

export interface FaceShared {
  environment: Environment | null;
  enterpriseUuid: string;
  columnVisibility: Readonly<Record<string, boolean>>;
  canEdit: boolean;
  openUuid: string | undefined;
  openCard: (card: Card, tab?: string) => void;
  deleteCard: (entry: BoardEntry) => void;
  selectEnvironment: (environmentUuid: string) => void;
}

export const FaceContext = createContext<FaceShared | null>(null);

export function useFaceShared(): FaceShared {
  const shared = useContext(FaceContext);
  if (!shared) throw new Error("a card face needs its board");
  return shared;
}
