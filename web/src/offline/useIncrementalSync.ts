// The incremental synchronisation's triggers, mounted once in the application and running
// while a user is signed in: a run when the session starts, on becoming visible, on "online", when the realtime connection is back, and
// 800 ms after the last of a burst of answers ahead of the cursor. A full refetch
// refreshes the board query families one after the other.

import { useEffect } from "react";
import { queryClient } from "../core/query/queryClient";
import { queryKeys } from "../core/query/queryKeys";
import { RECONNECTED_EVENT } from "../core/realtime/connectionWatch";
import { runSync, setFullRefetchHandler } from "./runSync";
import { onServerSeqAhead } from "./serverSeqClock";

export const SYNC_DEBOUNCE_MS = 800;

const BOARD_FAMILIES = [queryKeys.environmentBoard(), queryKeys.pipelineCardsByColumn(), queryKeys.pipelinesCards(), queryKeys.cardDataV2()];

export async function refetchBoardQueries(): Promise<void> {
  for (const queryKey of BOARD_FAMILIES) await queryClient.invalidateQueries({ queryKey });
}

export function useIncrementalSync(signedIn: boolean): void {
  useEffect(() => {
    if (!signedIn) return undefined;
    setFullRefetchHandler(refetchBoardQueries);
    const sync = () => void runSync();
    let timer: ReturnType<typeof setTimeout> | undefined;
    const stopAhead = onServerSeqAhead(() => {
      clearTimeout(timer);
      timer = setTimeout(sync, SYNC_DEBOUNCE_MS);
    });
    const onVisibility = () => {
      if (document.visibilityState === "visible") sync();
    };
    document.addEventListener("visibilitychange", onVisibility);
    window.addEventListener("online", sync);
    window.addEventListener(RECONNECTED_EVENT, sync);
    sync();
    return () => {
      clearTimeout(timer);
      stopAhead();
      document.removeEventListener("visibilitychange", onVisibility);
      window.removeEventListener("online", sync);
      window.removeEventListener(RECONNECTED_EVENT, sync);
    };
  }, [signedIn]);
}
