// What a console card or list shows when its data failed to load, with the retry.

import { Button } from "../../kit/ui/button";

export const LOAD_FAILED = "Falha ao carregar os dados.";

export function LoadFailure({ message = LOAD_FAILED, onRetry }: { message?: string; onRetry: () => void }) {
  return (
    <div role="alert" className="flex flex-col items-center justify-center gap-3 py-8 text-center text-sm text-muted-foreground">
      <p>{message}</p>
      <Button type="button" variant="outline" size="sm" onClick={onRetry}>
        Tentar de novo
      </Button>
    </div>
  );
}
