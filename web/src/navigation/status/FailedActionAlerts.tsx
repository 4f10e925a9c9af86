// The alerts of the action queue: each refused change once (a dialog when it was made
// without a connection, else a toast), failures of the local database once per kind, and
// the clean-up of finished actions.

import { useEffect, useRef, useState } from "react";
import {
  AlertDialog,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "../../kit/ui/alert-dialog";
import { BadgeBase } from "../../kit/ui/badge";
import { Button } from "../../kit/ui/button";
import { toast } from "../../kit/toast";
import { lastStoreFailure, onStoreFailure, type StoreFailure, type StoreFailureKind } from "../../offline/storeFailures";
import { cancelFailedAction, errorToast, retryFailedAction, useFailedActionTexts, type FailedActionTexts } from "./failedAction";
import { useQueueCleanUp, useQueueSummary } from "./queueSummary";
import { STORE_FAILURE_TITLE, storeFailureMessage } from "./storeFailureMessage";

const STORE_FAILURE_TOAST_MS = 10_000;

const storeFailuresShown = new Set<StoreFailureKind>();

function showStoreFailure(failure: StoreFailure): void {
  if (storeFailuresShown.has(failure.kind)) return;
  storeFailuresShown.add(failure.kind);
  toast.error(STORE_FAILURE_TITLE, { id: `store-failure:${failure.kind}`, description: storeFailureMessage(failure), duration: STORE_FAILURE_TOAST_MS });
}

function useStoreFailureAlerts(): void {
  useEffect(() => {
    const earlier = lastStoreFailure();
    if (earlier) showStoreFailure(earlier);
    return onStoreFailure(showStoreFailure);
  }, []);
}

/** Shows the toast each blocking action and error calls for, once. */
function useToastOncePerKey(texts: FailedActionTexts | null): void {
  const shown = useRef(new Set<string>());
  const lastErrorOf = useRef(new Map<string, string>());
  useEffect(() => {
    if (!texts || shown.current.has(texts.key)) return;
    shown.current.add(texts.key);
    const { action } = texts;
    const error = action.error ?? "";
    const earlierError = lastErrorOf.current.get(action.id);
    lastErrorOf.current.set(action.id, error);
    const seenWithAnotherError = earlierError !== undefined && earlierError !== error;
    if (!action.waitedForNetwork || seenWithAnotherError) errorToast(texts);
  }, [texts]);
}

export function FailedActionAlerts() {
  const summary = useQueueSummary();
  useQueueCleanUp(summary);
  useStoreFailureAlerts();
  const texts = useFailedActionTexts(summary.blocking);
  useToastOncePerKey(texts);
  // An action that waited for the network opens the dialog once: closing it closes it for its key.
  const [closedKeys, setClosedKeys] = useState<ReadonlySet<string>>(new Set());
  const open = texts !== null && texts.action.waitedForNetwork === true && !closedKeys.has(texts.key);
  const close = () => texts && setClosedKeys((keys) => new Set(keys).add(texts.key));

  return (
    <AlertDialog open={open} onOpenChange={(next) => !next && close()}>
      {texts && (
        <AlertDialogContent>
          <AlertDialogHeader>
            <BadgeBase variant="secondary" className="self-start">
              Feito sem conexão
            </BadgeBase>
            <AlertDialogTitle>{texts.title}</AlertDialogTitle>
            <AlertDialogDescription>{texts.description}</AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <Button
              variant="outline"
              onClick={() => {
                close();
                void cancelFailedAction(texts);
              }}
            >
              Cancelar
            </Button>
            <Button
              onClick={() => {
                close();
                retryFailedAction(texts);
              }}
            >
              Tentar novamente
            </Button>
          </AlertDialogFooter>
        </AlertDialogContent>
      )}
    </AlertDialog>
  );
}
