// The uploads page: every task of the upload queue, running ones first, with progress and
// the controls that fit each status.

import type { ReactNode } from "react";
import { Pause, Play, RotateCcw, Trash2, Upload, X } from "lucide-react";
import { FileTypeIcon } from "./fileTypeIcon";
import { Button } from "../../kit/ui/button";
import { Empty, EmptyDescription, EmptyHeader, EmptyIcon, EmptyTitle } from "../../kit/ui/empty";
import { Spinner } from "../../kit/ui/spinner";
import { PageShell } from "../../kit/page/PageShell";
import { useUploadQueue, type UploadQueueState } from "../UploadQueueProvider";
import { formatBytes } from "./fileRules";
import { canResumeFromParts, isFinishedUpload, UPLOAD_STATUS_LABELS, type UploadStatus, type UploadTask } from "./uploadTask";

const WITH_PROGRESS: ReadonlySet<UploadStatus> = new Set(["uploading", "queued", "paused", "pausing"]);
const CANCELABLE: ReadonlySet<UploadStatus> = new Set(["uploading", "queued", "paused", "pausing"]);

export function uploadStatusLine(task: UploadTask): string {
  if (task.error) return task.error;
  const size = formatBytes(task.size);
  if (task.status === "done") return `Concluído · ${size}`;
  if (task.status === "finalizing") return "Finalizando — o servidor ainda está gravando";
  if (task.status === "pausing") return "Terminando as partes em andamento…";
  return `${UPLOAD_STATUS_LABELS[task.status]} · ${size}`;
}

function pauseTitle(task: UploadTask): string {
  if (task.status === "pausing") return "Terminando as partes em andamento…";
  if (task.status === "paused") return canResumeFromParts(task) ? "Retomar de onde parou" : "Retomar (recomeça do início)";
  return "Pausar";
}

function IconButton({ title, onClick, disabled, children }: { title: string; onClick: () => void; disabled?: boolean; children: ReactNode }) {
  return (
    <Button variant="ghost" size="icon-sm" title={title} aria-label={title} onClick={onClick} disabled={disabled}>
      {children}
    </Button>
  );
}

export function TaskControls({ task, queue }: { task: UploadTask; queue: UploadQueueState }) {
  const { status } = task;
  if (status === "finalizing") return <Spinner />;
  const showRetry = (status === "error" || status === "interrupted") && task.resumable;
  const showPause = status === "paused" || status === "pausing" || ((status === "uploading" || status === "queued") && canResumeFromParts(task));
  return (
    <>
      {showRetry && (
        <IconButton title={canResumeFromParts(task) ? "Continuar de onde parou" : "Enviar novamente"} onClick={() => queue.retry(task.id)}>
          <RotateCcw />
        </IconButton>
      )}
      {showPause && (
        <IconButton
          title={pauseTitle(task)}
          disabled={status === "pausing"}
          onClick={() => (status === "paused" ? queue.resume(task.id) : queue.pause(task.id))}
        >
          {status === "paused" ? <Play /> : <Pause />}
        </IconButton>
      )}
      {CANCELABLE.has(status) ? (
        <IconButton title="Cancelar" onClick={() => queue.cancel(task.id)}>
          <X />
        </IconButton>
      ) : (
        <IconButton title="Remover da lista" onClick={() => queue.dismiss(task.id)}>
          <Trash2 />
        </IconButton>
      )}
    </>
  );
}

function TaskRow({ task, queue }: { task: UploadTask; queue: UploadQueueState }) {
  const sent = Math.round((task.size * task.progress) / 100);
  return (
    <li className="flex items-center gap-3 rounded-xl border px-3 py-2" data-upload-status={task.status}>
      <FileTypeIcon fileName={task.fileName} />
      <div className="flex min-w-0 flex-1 flex-col gap-1">
        <span className="truncate text-sm font-medium">{task.fileName}</span>
        {WITH_PROGRESS.has(task.status) && (
          <div className="flex items-center gap-2">
            <div role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={task.progress} aria-label={task.fileName} className="h-1.5 flex-1 overflow-hidden rounded-full bg-muted">
              <div className="h-full bg-primary transition-[width]" style={{ width: `${task.progress}%` }} />
            </div>
            <span className="shrink-0 text-xs text-muted-foreground">{`${formatBytes(sent)} de ${formatBytes(task.size)}`}</span>
          </div>
        )}
        <span className="truncate text-xs text-muted-foreground">{uploadStatusLine(task)}</span>
      </div>
      <div className="flex shrink-0 items-center gap-1">
        <TaskControls task={task} queue={queue} />
      </div>
    </li>
  );
}

function TaskSection({ title, tasks, queue }: { title: string; tasks: readonly UploadTask[]; queue: UploadQueueState }) {
  if (tasks.length === 0) return null;
  return (
    <section className="flex flex-col gap-2">
      <h2 className="text-sm font-semibold">{`${title} (${tasks.length})`}</h2>
      <ul className="flex flex-col gap-2">
        {tasks.map((task) => (
          <TaskRow key={task.id} task={task} queue={queue} />
        ))}
      </ul>
    </section>
  );
}

export function UploadsPage() {
  const queue = useUploadQueue();
  const running = queue.tasks.filter((task) => !isFinishedUpload(task));
  const finished = queue.tasks.filter(isFinishedUpload);
  const clearButton =
    finished.length > 0 ? (
      <Button variant="outline" size="sm" onClick={queue.clearFinished}>
        Limpar concluídos
      </Button>
    ) : null;
  return (
    <PageShell documentTitle="Uploads" title="Uploads" hideSearch headerRight={clearButton}>
      <div className="flex flex-col gap-6 px-4 pb-6 md:px-6">
        <p className="text-sm text-muted-foreground">
          Envios desta sessão. Fechar o app interrompe o que estiver em andamento — arquivos grandes continuam de onde pararam ao voltar.
        </p>
        {queue.tasks.length === 0 ? (
          <Empty>
            <EmptyHeader>
              <EmptyIcon variant="icon">
                <Upload />
              </EmptyIcon>
              <EmptyTitle>Nenhum upload em andamento</EmptyTitle>
              <EmptyDescription>Arquivos grandes anexados a um card aparecem aqui, com progresso e controle de pausa.</EmptyDescription>
            </EmptyHeader>
          </Empty>
        ) : (
          <>
            <TaskSection title="Em andamento" tasks={running} queue={queue} />
            <TaskSection title="Finalizados" tasks={finished} queue={queue} />
          </>
        )}
      </div>
    </PageShell>
  );
}
