// The marker of data on screen being fetched again.

export function RefreshingMarker({ shown }: { shown: boolean }) {
  return (
    <span aria-live="polite" className="text-xs text-muted-foreground">
      {shown ? "atualizando…" : null}
    </span>
  );
}
