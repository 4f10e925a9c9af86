// The board's shared face state and actions: opening a card (the task in details and,
// unless details take the whole page, the card's board address with the current query,
// its `task_id` and the tab), deleting it, and selecting another environment of a card.

import { useCallback, useMemo } from "react";
import { useLocation, useNavigate } from "react-router";
import { useSelectedCard } from "../../../../cards/SelectedCardProvider";
import { useTaskDetails } from "../../../../cards/TaskDetailsProvider";
import type { Card } from "../../../../cards/cardRecords";
import type { Environment } from "../../../../core/currentEnvironment/environment";
import type { FaceShared } from "./faceContext";
import { useDeleteFaceCard } from "./useDeleteFaceCard";

interface FaceSharedSource {
  environment: Environment;
  enterpriseUuid: string;
  columnVisibility: Readonly<Record<string, boolean>>;
  canEdit: boolean;
}

export function useFaceSharedValue({ environment, enterpriseUuid, columnVisibility, canEdit }: FaceSharedSource): FaceShared {
  const { openTask, layoutMode, isOpen, cardUuid } = useTaskDetails();
  const { setSelectedCard } = useSelectedCard();
  const { search } = useLocation();
  const navigate = useNavigate();
  const deleteCard = useDeleteFaceCard(environment.id);
  const openCard = useCallback(
    (card: Card, tab?: string) => {
      openTask(card.uuid, card.title, undefined, false, tab ? { tab } : {});
      setSelectedCard(card);
      if (layoutMode === "full") return;
      const query = new URLSearchParams(search);
      query.set("task_id", card.uuid);
      if (tab) query.set("tab", tab);
      void navigate(`/c/${enterpriseUuid}/e/${environment.uuid}/t/${card.uuid}/k?${query.toString()}`);
    },
    [openTask, setSelectedCard, layoutMode, search, navigate, enterpriseUuid, environment.uuid],
  );
  const selectEnvironment = useCallback((uuid: string) => void navigate(`/c/${enterpriseUuid}/e/${uuid}/k`), [navigate, enterpriseUuid]);
  const openUuid = isOpen ? cardUuid : undefined;
  return useMemo(
    () => ({ environment, enterpriseUuid, columnVisibility, canEdit, openUuid, openCard, deleteCard, selectEnvironment }),
    [environment, enterpriseUuid, columnVisibility, canEdit, openUuid, openCard, deleteCard, selectEnvironment],
  );
}
