// The blocking failed action as the card and the alerts show it: its texts (once its names
// are looked up), and retry and cancel, the running cancel shared by both views.

import { useEffect, useState, useSyncExternalStore } from "react";
import { toast } from "../../kit/toast";
import { cancelAction, retryAction, type PendingAction } from "../../offline/actionQueue";
import { lookUpActionNames } from "./actionNames";
import { actionKindOf, actionOpOf, failedActionDescription, failedActionTitle } from "./failedActionTexts";

export interface FailedActionTexts {
  action: PendingAction;
  /** The action's id and error: one alert per key. */
  key: string;
  title: string;
  description: string;
}

export const failedActionKey = (action: PendingAction): string => `${action.id}:${action.error ?? ""}`;

/** The texts of the blocking action; null while there is none or its names are being looked up. */
export function useFailedActionTexts(blocking: PendingAction | null): FailedActionTexts | null {
  const [texts, setTexts] = useState<FailedActionTexts | null>(null);
  const key = blocking ? failedActionKey(blocking) : null;
  useEffect(() => {
    if (!blocking) return undefined;
    let current = true;
    void lookUpActionNames(blocking).then((names) => {
      if (!current) return;
      const title = failedActionTitle(actionKindOf(blocking.entity), actionOpOf(blocking), names.name);
      setTexts({ action: blocking, key: failedActionKey(blocking), title, description: failedActionDescription(blocking, names) });
    });
    return () => {
      current = false;
    };
    // The key names the action and its error; a new object for the same row changes nothing shown.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key]);
  return texts !== null && texts.key === key ? texts : null;
}

// ---- the running cancel ----

let cancelling: string | null = null;
const listeners = new Set<() => void>();

function setCancelling(key: string | null): void {
  cancelling = key;
  for (const listener of listeners) listener();
}

const subscribe = (listener: () => void) => {
  listeners.add(listener);
  return () => void listeners.delete(listener);
};

/** True while the cancel of this alert's action runs. */
export function useCancelRunning(key: string | null): boolean {
  const running = useSyncExternalStore(subscribe, () => cancelling);
  return key !== null && running === key;
}

export function errorToast({ key, title, description }: FailedActionTexts): void {
  toast.error(title, { id: key, description });
}

export async function cancelFailedAction(texts: FailedActionTexts): Promise<void> {
  setCancelling(texts.key);
  errorToast(texts);
  try {
    await cancelAction(texts.action.id);
  } finally {
    if (cancelling === texts.key) setCancelling(null);
  }
}

export function retryFailedAction(texts: FailedActionTexts): void {
  void retryAction(texts.action.id);
}
