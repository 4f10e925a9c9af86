// The sidebar's card of the first queued change the server refused, with retry and cancel.

import { Button } from "../../kit/ui/button";
import { Spinner } from "../../kit/ui/spinner";
import { cancelFailedAction, retryFailedAction, useCancelRunning, useFailedActionTexts } from "./failedAction";
import { useQueueSummary } from "./queueSummary";

export function FailedActionCard() {
  const { total, resolved, blocking } = useQueueSummary();
  const texts = useFailedActionTexts(blocking);
  const cancelling = useCancelRunning(texts?.key ?? null);
  if (!texts) return null;
  return (
    <section data-slot="failed-action-card" className="mx-2 flex flex-col gap-2 rounded-lg border border-destructive/40 bg-background p-2">
      <span className="text-xs font-semibold text-destructive">{`${resolved}/${total} · Falhou`}</span>
      <p className="line-clamp-2 text-xs text-muted-foreground" title={texts.description}>
        {texts.description}
      </p>
      <div className="flex gap-1">
        <Button size="sm" variant="outline" className="h-7 flex-1 text-xs" onClick={() => retryFailedAction(texts)}>
          Tentar novamente
        </Button>
        <Button size="sm" variant="ghost" className="h-7 flex-1 text-xs" disabled={cancelling} onClick={() => void cancelFailedAction(texts)}>
          {cancelling && <Spinner aria-hidden />}
          Cancelar
        </Button>
      </div>
    </section>
  );
}
