// "/admin/releases": the latest version per platform, and every release, highest version
// first, 15 a page, with its downloads and the changes staff may make.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { PageShell } from "../../kit/page/PageShell";
import { BadgeBase } from "../../kit/ui/badge";
import { Table, TableBody, TableCell, TableRow } from "../../kit/ui/table";
import { ColumnHeads } from "../shared/ColumnHeads";
import { ListFooter } from "../shared/ListFooter";
import { ListStates } from "../shared/ListStates";
import { dateText, dateTimeText } from "../shared/shownDates";
import { PlatformCards } from "./PlatformCards";
import { ReleaseConfirmDialog, type PendingAction } from "./ReleaseConfirmDialog";
import { ReleaseRowActions } from "./ReleaseRowActions";
import { highestPublishedVersion, isPublishable, pageCount, pageOf, sortReleases, type DesktopRelease, type ReleaseStatus } from "./releases";
import { latestReleasesQuery, releasesQuery } from "./releasesApi";
import type { ReleaseAction } from "./releaseActions";

const STATUS_BADGES: Record<ReleaseStatus, { label: string; variant: "secondary" | "default" | "outline" }> = {
  draft: { label: "Rascunho", variant: "secondary" },
  published: { label: "Publicada", variant: "default" },
  archived: { label: "Arquivada", variant: "outline" },
};

function StatusBadge({ status }: { status: ReleaseStatus }) {
  const badge = STATUS_BADGES[status] ?? { label: status, variant: "outline" };
  return <BadgeBase variant={badge.variant}>{badge.label}</BadgeBase>;
}

interface RowProps {
  release: DesktopRelease;
  publishable: boolean;
  onAction: (action: ReleaseAction) => void;
}

function ReleaseRow({ release, publishable, onAction }: RowProps) {
  return (
    <TableRow>
      <TableCell className="font-medium">{release.version}</TableCell>
      <TableCell>
        <StatusBadge status={release.status} />
      </TableCell>
      <TableCell>{release.assets.length}</TableCell>
      <TableCell>{release.is_critical ? "Sim" : "Não"}</TableCell>
      <TableCell>{`${release.rollout_percent}%`}</TableCell>
      <TableCell>{dateTimeText(release.created_at)}</TableCell>
      <TableCell>{dateTimeText(release.published_at)}</TableCell>
      <TableCell>
        <ReleaseRowActions release={release} publishable={publishable} onAction={onAction} />
      </TableCell>
    </TableRow>
  );
}

function ReleaseCard({ release, publishable, onAction }: RowProps) {
  return (
    <li className="flex flex-col gap-2 rounded-lg border p-3 text-sm">
      <div className="flex items-center gap-2">
        <span className="font-medium">{release.version}</span>
        <StatusBadge status={release.status} />
        {release.is_critical && <BadgeBase variant="destructive">Crítica</BadgeBase>}
      </div>
      <p className="text-muted-foreground">{`${release.assets.length} assets · rollout ${release.rollout_percent}% · criada em ${dateText(release.created_at)}`}</p>
      <ReleaseRowActions release={release} publishable={publishable} onAction={onAction} />
    </li>
  );
}

const COLUMNS = ["Versão", "Status", "Assets", "Crítica", "Rollout", "Criada em", "Publicada em", "Ações"];

function ReleaseList({ releases, highestPublished, onAction }: { releases: DesktopRelease[]; highestPublished: string | null; onAction: (pending: PendingAction) => void }) {
  const rowProps = (release: DesktopRelease): RowProps => ({
    release,
    publishable: isPublishable(release, highestPublished),
    onAction: (action) => onAction({ release, action }),
  });
  return (
    <>
      <Table className="hidden md:table">
        <ColumnHeads columns={COLUMNS} />
        <TableBody>
          {releases.map((release) => (
            <ReleaseRow key={release.id} {...rowProps(release)} />
          ))}
        </TableBody>
      </Table>
      <ul data-slot="release-cards" className="flex flex-col gap-2 md:hidden">
        {releases.map((release) => (
          <ReleaseCard key={release.id} {...rowProps(release)} />
        ))}
      </ul>
    </>
  );
}

export function AdminReleasesPage() {
  const releases = useQuery(releasesQuery());
  const latest = useQuery(latestReleasesQuery());
  const [page, setPage] = useState(1);
  const [pending, setPending] = useState<PendingAction | null>(null);

  const sorted = sortReleases(releases.data ?? []);
  const pages = pageCount(sorted.length);
  const shownPage = Math.min(page, pages);
  const highestPublished = highestPublishedVersion(sorted, latest.data);

  const list = (
    <ListStates
      isError={releases.isError}
      hasData={releases.data !== undefined}
      isEmpty={sorted.length === 0}
      failure="Falha ao carregar releases."
      empty="Nenhuma release ainda."
      skeletonRows={5}
      onRetry={() => void releases.refetch()}
    >
      <ReleaseList releases={pageOf(sorted, shownPage)} highestPublished={highestPublished} onAction={setPending} />
      <ListFooter total={sorted.length} nouns={[" release", " releases"]} page={shownPage} pageCount={pages} refreshing={releases.isFetching} onPage={setPage} />
    </ListStates>
  );

  return (
    <PageShell documentTitle="Releases" title="Releases" hideSearch>
      <div className="flex flex-col gap-6 p-4 md:p-6">
        <p className="text-sm text-muted-foreground">Gerencie versões do app desktop. Publicar libera a atualização pra todos os clientes.</p>
        <PlatformCards latest={latest.data} />
        <section aria-label="Releases" className="flex flex-col">
          {list}
        </section>
      </div>
      <ReleaseConfirmDialog pending={pending} onClose={() => setPending(null)} />
    </PageShell>
  );
}
