// The actions of one release: its downloads, publishing a publishable draft, and marking or
// unmarking a release that is not a draft as critical. Each change goes through `onAction`.

import { ChevronDown, Download } from "lucide-react";
import { Button } from "../../kit/ui/button";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuLabel, DropdownMenuSeparator, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";
import { isWebAddress, openWebAddress } from "../shared/webAddress";
import { platformOf } from "./platforms";
import type { ReleaseAction } from "./releaseActions";
import { sizeText, sortedAssets, type DesktopRelease } from "./releases";

function DownloadMenu({ release }: { release: DesktopRelease }) {
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button type="button" variant="outline" size="sm">
          <Download />
          Download
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        <DropdownMenuLabel>{`Versão ${release.version}`}</DropdownMenuLabel>
        <DropdownMenuSeparator />
        {release.assets.length === 0 ? (
          <DropdownMenuItem disabled>Sem assets</DropdownMenuItem>
        ) : (
          sortedAssets(release.assets).map((asset) => {
            const { Icon, label } = platformOf(asset.target);
            return (
              <DropdownMenuItem key={asset.id} disabled={!isWebAddress(asset.installer_url)} onSelect={() => openWebAddress(asset.installer_url)}>
                <Icon />
                <span>{label}</span>
                <span className="text-muted-foreground">{asset.kind}</span>
                <span className="ml-auto text-muted-foreground">{sizeText(asset.file_size)}</span>
              </DropdownMenuItem>
            );
          })
        )}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

function PublishMenu({ onAction }: { onAction: (action: ReleaseAction) => void }) {
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button type="button" size="sm">
          Publicar
          <ChevronDown />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        <DropdownMenuItem onSelect={() => onAction("publish")}>Publicar</DropdownMenuItem>
        <DropdownMenuItem onSelect={() => onAction("publish-critical")}>Publicar como crítica</DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

export function ReleaseRowActions({ release, publishable, onAction }: { release: DesktopRelease; publishable: boolean; onAction: (action: ReleaseAction) => void }) {
  return (
    <div className="flex flex-wrap items-center justify-end gap-2">
      <DownloadMenu release={release} />
      {release.status === "draft" && publishable && <PublishMenu onAction={onAction} />}
      {release.status !== "draft" && (
        <Button type="button" variant="outline" size="sm" onClick={() => onAction(release.is_critical ? "unmark-critical" : "mark-critical")}>
          {release.is_critical ? "Remover crítica" : "Marcar crítica"}
        </Button>
      )}
    </div>
  );
}
