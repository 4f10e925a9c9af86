// The selected tab of the task details: the address's `tab` ("inputs" when absent). A newly
// shown card keeps the address's tab when it is the first card since the provider mounted;
// otherwise it gets the tab its opening asked for, else, unless the opening keeps the tab,
// the tab remembered for it.

import { useCallback, useEffect, useRef } from "react";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { readRememberedTab, rememberTab } from "../rememberedTabs";
import type { SetTaskAddress } from "./useTaskAddress";

export const DEFAULT_TASK_TAB = "inputs";
export type TabIntent = "remember" | "keep";

interface PendingIntent {
  uuid: string;
  intent: TabIntent;
  tab?: string;
}

export function useTaskTab(cardUuid: string | undefined, addressTab: string | null, setAddress: SetTaskAddress, shownUuid: () => string | undefined) {
  const pendingIntent = useRef<PendingIntent | null>(null);
  const firstCard = useRef(true);
  const tabRef = useAsRef(addressTab);

  useEffect(() => {
    if (!cardUuid) return;
    const intent = pendingIntent.current?.uuid === cardUuid ? pendingIntent.current : null;
    pendingIntent.current = null;
    if (firstCard.current) {
      firstCard.current = false;
      if (tabRef.current) return;
    }
    if (intent?.intent === "keep" && !intent.tab) return;
    const tab = intent?.tab ?? readRememberedTab(cardUuid) ?? null;
    if (tab !== tabRef.current) void setAddress({ tab });
  }, [cardUuid, tabRef, setAddress]);

  /** How the card about to be shown chooses its tab. */
  const intend = useCallback((uuid: string, intent: TabIntent, tab?: string) => {
    pendingIntent.current = { uuid, intent, tab };
  }, []);

  /** Selects a tab: remembered for the shown card, written to the address. */
  const selectTab = useCallback(
    (tab: string) => {
      const shown = shownUuid();
      if (shown) rememberTab(shown, tab);
      void setAddress({ tab: tab === DEFAULT_TASK_TAB ? null : tab });
    },
    [shownUuid, setAddress],
  );

  return { tab: addressTab ?? DEFAULT_TASK_TAB, intend, selectTab };
}
