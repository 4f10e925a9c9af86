// The synchronisation progress notice: a loading toast while a run is going, kept at
// least 500 ms so that a quick run does not flicker.

import { useEffect } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { toast } from "../kit/toast";
import { onSyncEvent } from "./runSync";

export const SYNC_TOAST_ID = "syncing";
export const SYNC_TOAST_MIN_MS = 500;

export function SyncToast() {
  const { t } = useTranslation();
  const text = t("syncing", "Sincronizando…");
  useEffect(() => {
    let shownAt: number | null = null;
    let hide: ReturnType<typeof setTimeout> | undefined;
    const dismiss = () => {
      shownAt = null;
      toast.dismiss(SYNC_TOAST_ID);
    };
    const stop = onSyncEvent((event) => {
      clearTimeout(hide);
      if (event.tipo === "inicio") {
        if (shownAt !== null) return;
        shownAt = Date.now();
        toast.loading(text, { id: SYNC_TOAST_ID, duration: Infinity });
      } else if (shownAt !== null) {
        const left = SYNC_TOAST_MIN_MS - (Date.now() - shownAt);
        if (left <= 0) dismiss();
        else hide = setTimeout(dismiss, left);
      }
    });
    return () => {
      clearTimeout(hide);
      stop();
    };
  }, [text]);
  return null;
}
