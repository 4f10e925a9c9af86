// The latest published version per platform, in the platforms' order.

import { Download } from "lucide-react";
import type { LatestReleases } from "../../core/latestReleases";
import { BadgeBase } from "../../kit/ui/badge";
import { Button } from "../../kit/ui/button";
import { Card, CardContent, CardHeader, CardTitle } from "../../kit/ui/card";
import { dateText } from "../shared/shownDates";
import { isWebAddress, openWebAddress } from "../shared/webAddress";
import { PLATFORMS } from "./platforms";

export function PlatformCards({ latest }: { latest: LatestReleases | undefined }) {
  return (
    <div className="grid gap-4 sm:grid-cols-2 xl:grid-cols-4">
      {PLATFORMS.map(({ target, label, Icon }) => {
        const entry = latest?.[target];
        return (
          <Card key={target} role="region" aria-label={label}>
            <CardHeader className="flex flex-row items-center gap-2">
              <Icon className="size-4" />
              <CardTitle className="text-sm">{label}</CardTitle>
              {entry?.is_critical && (
                <BadgeBase variant="destructive" className="ml-auto">
                  Crítica
                </BadgeBase>
              )}
            </CardHeader>
            <CardContent className="flex flex-col gap-1 text-sm">
              {entry ? (
                <>
                  <p className="text-xl font-semibold">{entry.version}</p>
                  <p className="text-muted-foreground">{dateText(entry.published_at)}</p>
                  <p className="text-muted-foreground">{`${entry.downloads_count} downloads`}</p>
                  <Button
                    type="button"
                    variant="outline"
                    size="sm"
                    className="mt-2 w-fit"
                    disabled={!isWebAddress(entry.download_url)}
                    onClick={() => openWebAddress(entry.download_url)}
                  >
                    <Download />
                    Baixar
                  </Button>
                </>
              ) : (
                <p className="text-muted-foreground">Sem versão publicada</p>
              )}
            </CardContent>
          </Card>
        );
      })}
    </div>
  );
}
