// Opening a card from its face: the task opens in details and, unless details take the
// whole page, the address becomes the card's board address with the current query, the
// card's `task_id` and the chosen tab.

import { useCallback } from "react";
import { useLocation, useNavigate, useParams } from "react-router";
import { useSelectedCard } from "../../../cards/SelectedCardProvider";
import { useTaskDetails } from "../../../cards/TaskDetailsProvider";
import type { Card } from "../../../cards/cardRecords";

export function useOpenCard(): (card: Card, tab?: string) => void {
  const { openTask, layoutMode } = useTaskDetails();
  const { setSelectedCard } = useSelectedCard();
  const { enterprise_id: enterpriseUuid, environment_id: environmentUuid } = useParams();
  const { search } = useLocation();
  const navigate = useNavigate();
  return useCallback(
    (card: Card, tab?: string) => {
      openTask(card.uuid, card.title, undefined, false, tab ? { tab } : {});
      setSelectedCard(card);
      if (layoutMode === "full" || !enterpriseUuid || !environmentUuid) return;
      const query = new URLSearchParams(search);
      query.set("task_id", card.uuid);
      if (tab) query.set("tab", tab);
      void navigate(`/c/${enterpriseUuid}/e/${environmentUuid}/t/${card.uuid}/k?${query.toString()}`);
    },
    [openTask, setSelectedCard, layoutMode, enterpriseUuid, environmentUuid, search, navigate],
  );
}
