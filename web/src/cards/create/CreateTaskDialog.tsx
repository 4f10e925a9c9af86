// The create-task dialog: a task in an environment's column, a subtask under a chosen task,
// or a private task, with its due date, responsibles and a recurrence draft; opened from a
// note, it carries the note's rich text.

import { useQuery } from "@tanstack/react-query";
import type { TFunction } from "i18next";
import { Repeat } from "lucide-react";
import { useRef, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useLocation } from "react-router";
import type { Environment } from "../../core/currentEnvironment/environment";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useAuth } from "../../core/session/AuthProvider";
import { environmentsByPermissionQuery } from "../../environments/environmentFolders";
import { cn } from "../../kit/cn";
import { DateTimeRangePicker } from "../../kit/dates/DateTimeRangePicker";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Input, Textarea } from "../../kit/ui/input";
import { Popover, PopoverContent, PopoverTrigger } from "../../kit/ui/popover";
import { Spinner } from "../../kit/ui/spinner";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../kit/ui/tooltip";
import { usePlanLimit } from "../../settings/planDetail";
import { parseDueDate } from "../dueDates/dueDates";
import type { Card } from "../cardRecords";
import { RecurrenceDialog } from "../recurrence/RecurrenceDialog";
import { recurrenceSummary, type RecurrenceDraft } from "../recurrence/recurrenceConfig";
import { CreateTaskResponsibleSelector, type ChosenResponsible } from "../responsibles/CreateTaskResponsibleSelector";
import { useTaskDetails } from "../TaskDetailsProvider";
import { FreeTarget, LockedTarget, type CalendarTarget } from "./CreateTaskTargetArea";
import { dueButtonLabel, isSubtaskTarget, mayCreate, responsibleEnvironmentId, type ChosenColumn, type CreateTarget } from "./createTaskTarget";
import { NoteContentEditor } from "./NoteContentEditor";
import { useTaskCreation, type CreationResult, type TaskFields } from "./useTaskCreation";

export interface CreatedTaskNotice {
  cardId: number | string;
  environmentId: number | null;
  pipelineId: number | null;
  deleteNote: boolean;
}

export interface CreateTaskDialogProps {
  isOpen: boolean;
  onClose: () => void;
  mode?: "default" | "calendarEnvironment";
  /** A day chosen in a calendar: the due start, which cannot be removed. */
  lockedDate?: Date | string | null;
  onCreated?: (created: CreatedTaskNotice) => void;
  autoOpenRecurrence?: boolean;
  initialTitle?: string;
  initialDescription?: string;
  /** Rich-text blocks as JSON text, stored as the new card's content. */
  initialContent?: string;
  /** Opened from a note: its rich text is edited here and the task may replace the note. */
  noteActions?: boolean;
  /** A phone number stored on the new card. */
  linkPhone?: string;
  onOptimisticCreate?: (task: { title: string; date: Date | null }) => unknown;
  onOptimisticSettle?: (token: unknown) => void;
}

type Action = "create" | "createAndOpen" | "createAndDeleteNote";

// Clicks outside and Escape are ignored this long after the recurrence dialog closes.
const RECURRENCE_GRACE_MS = 350;

const lockedDateOf = (value: Date | string | null | undefined) => (value instanceof Date ? value : parseDueDate(value ?? null));

const startingFields = (lockedDate: Date | null, initialTitle = "", initialDescription = "", initialContent?: string): TaskFields => ({
  title: initialTitle,
  description: initialDescription,
  dueStart: lockedDate,
  dueEnd: lockedDate,
  responsibles: [],
  recurrence: null,
  content: initialContent || null,
});

/** The footer's buttons: a subtask's one, a note's pair, or create and create-and-open. */
function footerActions(subtask: boolean, noteActions: boolean, t: TFunction): { action: Action; label: string; primary: boolean }[] {
  if (subtask) return [{ action: "create", label: t("create_task_add_subtask", "Adicionar Subtarefa"), primary: true }];
  if (noteActions) {
    return [
      { action: "createAndDeleteNote", label: t("create_task_and_delete_note", "Criar tarefa e apagar a nota"), primary: false },
      { action: "create", label: t("create_task_note", "Criar tarefa"), primary: true },
    ];
  }
  return [
    { action: "create", label: t("create_task_only", "Criar"), primary: false },
    { action: "createAndOpen", label: t("create_task_and_open", "Criar e abrir"), primary: true },
  ];
}

/** The environment a calendar or an environment page locks: as the editable list has it, else as the page has it. */
function useLockedEnvironment(locked: boolean, current: Environment | null): Environment | null {
  const editable = useQuery({ ...environmentsByPermissionQuery("edit"), enabled: locked && current !== null });
  if (!locked || !current) return null;
  return editable.data?.find((environment) => environment.id === current.id) ?? current;
}

/** Each opening starts from the given title, description and content; closing forgets the fields. */
export function CreateTaskDialog(props: CreateTaskDialogProps) {
  return props.isOpen ? <CreateTaskForm {...props} /> : null;
}

function CreateTaskForm({
  onClose,
  mode = "default",
  lockedDate,
  onCreated,
  autoOpenRecurrence = false,
  initialTitle,
  initialDescription,
  initialContent,
  noteActions = false,
  linkPhone,
  onOptimisticCreate,
  onOptimisticSettle,
}: CreateTaskDialogProps) {
  const { t, i18n } = useTranslation();
  const { pathname } = useLocation();
  const { user } = useAuth();
  const { environment: current } = useEnvironmentContext();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const { openTask } = useTaskDetails();
  const assignees = usePlanLimit("task_assignees");
  const locked = lockedDateOf(lockedDate);
  const calendar = mode === "calendarEnvironment";
  const environmentLocked = calendar || (pathname.includes("/e/") && current !== null);
  const lockedEnvironment = useLockedEnvironment(environmentLocked, current);

  const [freeTarget, setFreeTarget] = useState<CreateTarget>({ kind: "private" });
  const [lockedColumn, setLockedColumn] = useState<ChosenColumn | null>(null);
  const [calendarTarget, setCalendarTarget] = useState<CalendarTarget>("newTask");
  const [calendarTask, setCalendarTask] = useState<Card | null>(null);
  const [fields, setFields] = useState<TaskFields>(() => startingFields(locked, initialTitle, initialDescription, initialContent));
  const [describing, setDescribing] = useState(Boolean(initialDescription));
  const [running, setRunning] = useState<Action | null>(null);
  const [recurrenceOpen, setRecurrenceOpen] = useState(autoOpenRecurrence);
  const [dueOpen, setDueOpen] = useState(false);
  const recurrenceClosedAt = useRef(0);

  const creation = useTaskCreation({
    enterpriseId,
    userId: user?.id,
    currentEnvironmentId: current?.id ?? null,
    assigneeLimit: assignees.limit,
    linkPhone,
  });

  const target: CreateTarget = !environmentLocked
    ? freeTarget
    : calendar && calendarTarget === "subtask"
      ? { kind: "task", card: calendarTask }
      : { kind: "environment", environment: lockedEnvironment, column: lockedColumn };
  const set = (change: Partial<TaskFields>) => setFields((held) => ({ ...held, ...change }));
  const isPrivate = !calendar && target.kind === "private";
  const subtask = isSubtaskTarget(target);
  const allowed = mayCreate(fields.title, target) && running === null;
  const recurrenceAllowed = isPrivate || (target.kind === "environment" && target.environment !== null && target.column !== null);
  const richContent = noteActions && Boolean(initialContent);

  const reset = onClose;

  const chooseFreeTarget = (next: CreateTarget) => {
    set({ responsibles: [] });
    setFreeTarget(next);
  };

  async function create(action: Action) {
    if (target.kind !== "private" && creation.assigneeLimitReached(fields.responsibles.length)) return;
    setRunning(action);
    const token = onOptimisticCreate?.({ title: fields.title.trim(), date: fields.dueStart });
    let result: CreationResult = { status: "failed" };
    try {
      result = target.kind === "private" ? await creation.createPrivate(fields) : await creation.createInEnvironment(target, fields);
    } finally {
      onOptimisticSettle?.(token);
      setRunning(null);
    }
    if (result.status === "stopped" || (result.status === "failed" && target.kind === "private")) return;
    if (result.status === "created") {
      const { task } = result;
      onCreated?.({ cardId: task.cardId, environmentId: task.environmentId, pipelineId: task.pipelineId, deleteNote: action === "createAndDeleteNote" });
      reset();
      if (action === "createAndOpen" && task.uuid) openTask(task.uuid, fields.title.trim());
      return;
    }
    reset();
  }

  const guardOutside = (event: Event) => {
    if (recurrenceOpen || Date.now() - recurrenceClosedAt.current < RECURRENCE_GRACE_MS) event.preventDefault();
  };

  const summary = recurrenceSummary(fields.recurrence, t);
  const chosen = fields.responsibles.length;
  const usageAfter = assignees.usage + chosen;

  return (
    <Dialog open onOpenChange={(open) => (open ? undefined : reset())}>
      <DialogContent data-slot="create-task-dialog" className="sm:max-w-xl" onInteractOutside={guardOutside} onEscapeKeyDown={guardOutside}>
        <DialogHeader>
          <DialogTitle>{t("create_task", "Criar tarefa")}</DialogTitle>
        </DialogHeader>

        {environmentLocked ? (
          <LockedTarget
            environment={lockedEnvironment}
            column={lockedColumn}
            onColumn={setLockedColumn}
            calendar={calendar ? { target: calendarTarget, onTarget: setCalendarTarget, task: calendarTask, onTask: setCalendarTask } : undefined}
          />
        ) : (
          <FreeTarget target={freeTarget} onChange={chooseFreeTarget} />
        )}

        <Input aria-label={t("task_name", "Nome da tarefa")} placeholder={t("task_name", "Nome da tarefa")} value={fields.title} onChange={(event) => set({ title: event.target.value })} autoFocus />
        {richContent ? (
          <NoteContentEditor initialContent={initialContent ?? ""} onChange={(content) => set({ content })} />
        ) : describing ? (
          <Textarea
            aria-label={t("add_description_placeholder", "Adicionar descrição...")}
            placeholder={t("add_description_placeholder", "Adicionar descrição...")}
            value={fields.description}
            onChange={(event) => set({ description: event.target.value })}
          />
        ) : (
          <button type="button" className="w-fit text-sm text-muted-foreground hover:underline" onClick={() => setDescribing(true)}>
            {t("add_description", "Adicionar descrição")}
          </button>
        )}

        <div className="flex flex-wrap items-center gap-2">
          <Popover open={dueOpen} onOpenChange={setDueOpen}>
            <PopoverTrigger asChild>
              <Button type="button" variant="outline" size="sm" data-slot="create-task-due">
                {fields.dueStart ? dueButtonLabel(fields.dueStart, i18n.language) : t("without_due_date", "Sem prazo")}
              </Button>
            </PopoverTrigger>
            {dueOpen && (
              <PopoverContent className="w-auto p-0 pb-2" align="start">
                <DateTimeRangePicker
                  start={fields.dueStart}
                  end={fields.dueEnd}
                  onChange={(value) => set({ dueStart: value.start, dueEnd: value.end })}
                  onClear={locked ? undefined : () => set({ dueStart: null, dueEnd: null })}
                />
              </PopoverContent>
            )}
          </Popover>
          {fields.dueStart && !locked && (
            <button type="button" className="text-xs text-muted-foreground hover:underline" onClick={() => set({ dueStart: null, dueEnd: null })}>
              {t("remove_date", "Remover data")}
            </button>
          )}
          {!subtask && (
            <Tooltip>
              <TooltipTrigger asChild>
                <span>
                  <Button
                    type="button"
                    variant={fields.recurrence ? "secondary" : "ghost"}
                    size="icon-sm"
                    aria-label={t("recurrence_label", "Recorrência")}
                    disabled={!recurrenceAllowed}
                    onClick={() => setRecurrenceOpen(true)}
                    className={cn(fields.recurrence && "text-primary")}
                  >
                    <Repeat aria-hidden />
                  </Button>
                </span>
              </TooltipTrigger>
              <TooltipContent>
                {recurrenceAllowed ? summary || t("recurrence_label", "Recorrência") : t("recurrence_needs_environment", "Selecione um ambiente e pipeline para tornar recorrente.")}
              </TooltipContent>
            </Tooltip>
          )}
          <CreateTaskResponsibleSelector
            environmentId={responsibleEnvironmentId(target, current?.id ?? null)}
            isPrivate={isPrivate}
            value={fields.responsibles}
            onChange={(responsibles: ChosenResponsible[]) => set({ responsibles })}
          />
        </div>

        {assignees.limit !== null && (
          <p data-slot="assignee-usage" className={cn("text-xs text-muted-foreground", usageAfter > assignees.limit && "text-destructive")}>
            {t("task_assignees_usage_label", "Atribuições de tarefas usadas:")}{" "}
            {t("task_assignees_usage_value", "{{usage}} de {{limit}}", { usage: assignees.usage, limit: assignees.limit })}
            {chosen > 0 && ` · ${t("task_assignees_usage_after", "criando esta tarefa ficará em {{after}}", { after: usageAfter })}`}
          </p>
        )}

        <DialogFooter>
          {footerActions(subtask, noteActions, t).map(({ action, label, primary }) => (
            <Button key={action} variant={primary ? "default" : "outline"} disabled={!allowed} onClick={() => void create(action)}>
              {running === action ? <Spinner /> : null}
              {running === action ? t("saving_text", "Salvando...") : label}
            </Button>
          ))}
        </DialogFooter>

        <RecurrenceDialog
          open={recurrenceOpen}
          onOpenChange={(open) => {
            setRecurrenceOpen(open);
            if (!open) recurrenceClosedAt.current = Date.now();
          }}
          draft
          draftValue={fields.recurrence}
          onDraftSubmit={(recurrence: RecurrenceDraft) => set({ recurrence })}
          requireEnvironment={!isPrivate}
          environmentId={target.kind === "environment" ? (target.environment?.id ?? null) : null}
          pipelineId={target.kind === "environment" ? (target.column?.id ?? null) : null}
        />
      </DialogContent>
    </Dialog>
  );
}
