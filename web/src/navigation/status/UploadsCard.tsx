// The sidebar's card of the files the upload queue is sending: the first four by status,
// each with its controls and progress, and links to the uploads page.

import { Pause, Play, RotateCcw, Trash2, TriangleAlert, X } from "lucide-react";
import type { ReactNode } from "react";
import { Link } from "react-router";
import { Button } from "../../kit/ui/button";
import { useUploadQueue, type UploadQueueState } from "../../offline/UploadQueueProvider";
import type { UploadTask } from "../../offline/uploadTasks";
import { byStatusRank, moreUploadsText, showsAlertSign, uploadControls, uploadProgress, VISIBLE_UPLOADS, type UploadAction } from "./uploadRows";

const ICONS: Readonly<Record<UploadAction, ReactNode>> = {
  retry: <RotateCcw />,
  pause: <Pause />,
  resume: <Play />,
  cancel: <X />,
  dismiss: <Trash2 />,
};

function ProgressBar({ bar }: { bar: number | "running" }) {
  const running = bar === "running";
  return (
    <div
      role="progressbar"
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={running ? undefined : bar}
      className="h-1 overflow-hidden rounded-full bg-muted"
    >
      <div className={running ? "h-full w-1/3 animate-pulse bg-primary" : "h-full bg-primary transition-[width]"} style={running ? undefined : { width: `${bar}%` }} />
    </div>
  );
}

function UploadRow({ task, queue }: { task: UploadTask; queue: UploadQueueState }) {
  const progress = uploadProgress(task);
  return (
    <li className="flex flex-col gap-1" data-upload-status={task.status}>
      <div className="flex items-center gap-1">
        {showsAlertSign(task) && <TriangleAlert aria-label="Falha" className="size-3.5 shrink-0 text-destructive" />}
        <span className="min-w-0 flex-1 truncate text-xs font-medium" title={task.fileName}>
          {task.fileName}
        </span>
        {uploadControls(task).map(({ action, label, title, disabled }) => (
          <Button key={action} variant="ghost" size="icon-sm" className="size-6" aria-label={label} title={title} disabled={disabled} onClick={() => queue[action](task.id)}>
            {ICONS[action]}
          </Button>
        ))}
      </div>
      {progress.bar !== null && <ProgressBar bar={progress.bar} />}
      <span className="truncate text-[11px] text-muted-foreground" title={progress.title}>
        {progress.text}
      </span>
    </li>
  );
}

export function UploadsCard({ enterpriseUuid }: { enterpriseUuid: string }) {
  const queue = useUploadQueue();
  const active = queue.activeTasks;
  if (active.length === 0) return null;
  const uploadsPath = `/c/${enterpriseUuid}/uploads`;
  const more = active.length - VISIBLE_UPLOADS;
  return (
    <section data-slot="uploads-card" className="mx-2 flex flex-col gap-2 rounded-lg border bg-background p-2">
      <header className="flex items-center justify-between text-xs font-semibold">
        <span>{`Enviando (${active.length})`}</span>
        <Link to={uploadsPath} className="font-normal text-primary hover:underline">
          Ver todos
        </Link>
      </header>
      <ul className="flex flex-col gap-2">
        {byStatusRank(active)
          .slice(0, VISIBLE_UPLOADS)
          .map((task) => (
            <UploadRow key={task.id} task={task} queue={queue} />
          ))}
      </ul>
      {more > 0 && (
        <Link to={uploadsPath} className="text-xs text-primary hover:underline">
          {moreUploadsText(more)}
        </Link>
      )}
    </section>
  );
}
