// The uuids of every card on the board, in column order, as the task siblings for the
// details' previous and next buttons; gathered at most once per animation frame.

import { useEffect } from "react";
import { useTaskDetails } from "../../../cards/TaskDetailsProvider";
import type { BoardMemory } from "../../board/boardMemory";

export function useBoardSiblings(memory: BoardMemory): void {
  const { registerTaskSiblings } = useTaskDetails();
  useEffect(() => {
    let frame: number | null = null;
    const gather = () => {
      frame = null;
      const uuids = memory.columnOrder().flatMap((key) => memory.cards(key).map((entry) => entry.card.uuid).filter((uuid): uuid is string => typeof uuid === "string"));
      registerTaskSiblings(uuids);
    };
    const schedule = () => {
      if (frame === null) frame = requestAnimationFrame(gather);
    };
    const stop = memory.subscribeAll(schedule);
    schedule();
    return () => {
      stop();
      if (frame !== null) cancelAnimationFrame(frame);
    };
  }, [memory, registerTaskSiblings]);
}
