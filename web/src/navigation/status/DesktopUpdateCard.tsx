// The sidebar footer's desktop update card: inside the shell, while a downloaded update is
// ready (a click installs it and restarts) or being installed.

import { Download, RefreshCw } from "lucide-react";
import { useDesktopUpdate } from "../../core/desktopUpdate";
import { isDesktopShell } from "../../core/shell/bridge";
import { cn } from "../../kit/cn";
import { useSidebar } from "../../kit/ui/sidebar";

interface CardText {
  title: string;
  hint: string;
}

function cardText(installing: boolean, version: string | null, critical: boolean): CardText {
  if (!installing) return { title: version ? `Atualização ${version}` : "Atualização", hint: "Clique para instalar" };
  return { title: critical ? "Atualização obrigatória" : "Aplicando atualização", hint: "O app vai reiniciar…" };
}

export function DesktopUpdateCard() {
  const { status, version, isCritical, apply } = useDesktopUpdate();
  const { state, isMobile } = useSidebar();
  if (!isDesktopShell() || (status !== "ready" && status !== "installing")) return null;
  const installing = status === "installing";
  const { title, hint } = cardText(installing, version, isCritical);
  const Icon = installing ? RefreshCw : Download;
  const icon = <Icon aria-hidden className={cn("size-4 shrink-0", installing && "animate-spin")} />;

  if (state === "collapsed" && !isMobile) {
    return (
      <button type="button" data-slot="update-card" title={`${title} · ${hint}`} aria-label={title} disabled={installing} onClick={() => void apply()} className="flex size-8 items-center justify-center rounded-md text-primary hover:bg-sidebar-accent disabled:opacity-70">
        {icon}
      </button>
    );
  }
  return (
    <button
      type="button"
      data-slot="update-card"
      disabled={installing}
      onClick={() => void apply()}
      className="flex w-full items-center gap-2 rounded-lg border border-primary/30 bg-primary/5 p-2 text-left enabled:hover:bg-primary/10"
    >
      <span className="text-primary">{icon}</span>
      <span className="flex min-w-0 flex-col">
        <span className="truncate text-xs font-semibold">{title}</span>
        <span className="truncate text-[11px] text-muted-foreground">{hint}</span>
      </span>
    </button>
  );
}
