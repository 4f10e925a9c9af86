// Catches lazily loaded parts of the tree that failed to load: offline it shows a notice
// in their place, online (and when the connection returns) it reloads the page, at most
// once per 10 s. Other render errors pass on to the next boundary.

import { TriangleAlert, WifiOff } from "lucide-react";
import { Component, useEffect, type ErrorInfo, type ReactNode } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { Button } from "../kit/ui/button";
import { Empty, EmptyDescription, EmptyHeader, EmptyIcon, EmptyTitle } from "../kit/ui/empty";
import { reportError } from "../core/reportError";
import { isModuleLoadError, reloadAfterChunkError } from "./chunkReload";
import { reloadPage } from "./reloadPage";

interface LazyOfflineBoundaryProps {
  /** The current route path: a new one leaves the failed state. */
  resetKey: string;
  children: ReactNode;
}

interface LazyOfflineBoundaryState {
  error: unknown;
  failedKey: string | null;
}

export class LazyOfflineBoundary extends Component<LazyOfflineBoundaryProps, LazyOfflineBoundaryState> {
  state: LazyOfflineBoundaryState = { error: null, failedKey: null };

  static getDerivedStateFromError(error: unknown): Partial<LazyOfflineBoundaryState> {
    return { error };
  }

  static getDerivedStateFromProps(props: LazyOfflineBoundaryProps, state: LazyOfflineBoundaryState): Partial<LazyOfflineBoundaryState> | null {
    if (state.error === null) return null;
    if (state.failedKey === null) return { failedKey: props.resetKey };
    return state.failedKey === props.resetKey ? null : { error: null, failedKey: null };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    if (isModuleLoadError(error)) reportError.render(error, "lazy-offline", info.componentStack);
  }

  render(): ReactNode {
    const { error } = this.state;
    if (error === null) return this.props.children;
    if (!isModuleLoadError(error)) throw error;
    return <ModuleUnavailablePanel />;
  }
}

function ModuleUnavailablePanel() {
  const { t } = useTranslation();

  useEffect(() => {
    if (navigator.onLine) reloadAfterChunkError();
    const onOnline = () => reloadAfterChunkError();
    window.addEventListener("online", onOnline);
    return () => window.removeEventListener("online", onOnline);
  }, []);

  return (
    <Empty data-slot="lazy-offline-panel" role="alert" aria-live="assertive" className="h-full">
      <div data-slot="lazy-offline-header" className="flex items-center text-muted-foreground">
        <WifiOff className="size-5" aria-hidden />
      </div>
      <EmptyHeader>
        <EmptyIcon variant="icon">
          <TriangleAlert aria-hidden />
        </EmptyIcon>
        <EmptyTitle>{t("offline_route_blocked_title", "Indisponível offline")}</EmptyTitle>
        <EmptyDescription>
          {t("offline_chunk_blocked_description", "Essa área ainda não tinha sido aberta nesta sessão, e não deu para carregar sem conexão.")}
        </EmptyDescription>
      </EmptyHeader>
      <Button onClick={reloadPage}>{t("try_again", "Tentar novamente")}</Button>
    </Empty>
  );
}
