// The order of the list the shown card was opened from: whether it has a previous and a
// next card, their details loaded ahead, and ArrowUp / ArrowDown (without modifiers, not
// while typing) moving to them while a card is shown.

import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useState } from "react";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { prefetchCardDetail } from "../useCardDetail";
import { isEditableTarget } from "./editableTarget";
import { adjacentSibling } from "./taskStack";

/** `moveTo` shows the sibling chosen. */
export function useTaskSiblings(cardUuid: string | undefined, shownUuid: () => string | undefined, moveTo: (uuid: string) => void) {
  const queryClient = useQueryClient();
  const [siblings, setSiblings] = useState<readonly string[]>([]);
  const siblingsRef = useAsRef(siblings);

  const registerTaskSiblings = useCallback((uuids: readonly string[]) => {
    setSiblings((current) => (current.length === uuids.length && current.every((uuid, index) => uuid === uuids[index]) ? current : [...uuids]));
  }, []);

  const goToAdjacentTask = useCallback(
    (step: number) => {
      const target = adjacentSibling(siblingsRef.current, shownUuid(), step);
      if (target) moveTo(target);
    },
    [siblingsRef, shownUuid, moveTo],
  );

  const position = cardUuid ? siblings.indexOf(cardUuid) : -1;
  const previousSibling = position > 0 ? siblings[position - 1] : undefined;
  const nextSibling = position >= 0 ? siblings[position + 1] : undefined;
  useEffect(() => {
    for (const neighbour of [previousSibling, nextSibling]) if (neighbour) void prefetchCardDetail(queryClient, neighbour);
  }, [queryClient, previousSibling, nextSibling]);

  const isOpen = cardUuid !== undefined;
  useEffect(() => {
    if (!isOpen) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.metaKey || event.ctrlKey || event.altKey || event.shiftKey || isEditableTarget(event.target)) return;
      const step = event.key === "ArrowUp" ? -1 : event.key === "ArrowDown" ? 1 : 0;
      if (step === 0 || !adjacentSibling(siblingsRef.current, shownUuid(), step)) return;
      event.preventDefault();
      goToAdjacentTask(step);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [isOpen, siblingsRef, shownUuid, goToAdjacentTask]);

  return { registerTaskSiblings, goToAdjacentTask, hasPrevTask: previousSibling !== undefined, hasNextTask: nextSibling !== undefined };
}
