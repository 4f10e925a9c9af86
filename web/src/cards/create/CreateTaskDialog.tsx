// The create-task dialog: a task in an environment's column, a subtask under a chosen task,
// or a private task, with its due date, responsibles and a recurrence draft.

import { Lock, Repeat } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useLocation } from "react-router";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { useEnterprise } from "../../core/enterprise/EnterpriseProvider";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useAuth } from "../../core/session/AuthProvider";
import { EnvironmentIcon } from "../../environments/environmentFolders";
import { cn } from "../../kit/cn";
import { DateTimeRangePicker } from "../../kit/dates/DateTimeRangePicker";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Input, Textarea } from "../../kit/ui/input";
import { Popover, PopoverContent, PopoverTrigger } from "../../kit/ui/popover";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "../../kit/ui/select";
import { Spinner } from "../../kit/ui/spinner";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../kit/ui/tooltip";
import { usePlanLimit } from "../../settings/planDetail";
import { parseDueDate } from "../dueDates/dueDates";
import { PlacePicker, type PlaceChoice } from "../move/PlacePicker";
import { usePipelineColumns } from "../move/usePipelineColumns";
import { RecurrenceDialog } from "../recurrence/RecurrenceDialog";
import { recurrenceSummary, type RecurrenceDraft } from "../recurrence/recurrenceConfig";
import { CreateTaskResponsibleSelector, type ChosenResponsible } from "../responsibles/CreateTaskResponsibleSelector";
import { useTaskDetails } from "../TaskDetailsProvider";
import type { Pipeline } from "../../environments/environmentRecords";
import { dueButtonLabel, isSubtaskTarget, mayCreate, responsibleEnvironmentId, type ChosenColumn, type CreateTarget } from "./createTaskTarget";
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
  /** A phone number stored on the new card. */
  linkPhone?: string;
  onOptimisticCreate?: (task: { title: string; date: Date | null }) => unknown;
  onOptimisticSettle?: (token: unknown) => void;
}

type Running = "create" | "createAndOpen" | null;

// Clicks outside and Escape are ignored this long after the recurrence dialog closes.
const RECURRENCE_GRACE_MS = 350;

const chosenColumn = (column: Pipeline): ChosenColumn => ({ id: column.id, name: column.name, color: column.color ?? null });

const lockedDateOf = (value: Date | string | null | undefined) => (value instanceof Date ? value : parseDueDate(value ?? null));

function ColumnMenu({ environmentId, value, onChange }: { environmentId: number; value: number | null; onChange: (column: ChosenColumn | null) => void }) {
  const { t } = useTranslation();
  const columns = usePipelineColumns(environmentId);
  const list = useMemo(() => (columns.data?.pipelines ?? []).filter((column) => !column.hide || Number(column.hide) === 0), [columns.data]);
  useEffect(() => {
    if (!columns.data) return;
    if (value === null || !list.some((column) => column.id === value)) onChange(list[0] ? chosenColumn(list[0]) : null);
  }, [columns.data, list, value, onChange]);
  return (
    <Select value={value === null ? "" : String(value)} onValueChange={(id) => {
        const column = list.find((held) => String(held.id) === id);
        if (column) onChange(chosenColumn(column));
      }} disabled={list.length === 0}>
      <SelectTrigger aria-label={t("pipeline_word", "Pipeline")} className="w-44">
        <SelectValue placeholder={t("create_task_select_pipeline", "Selecionar pipeline")} />
      </SelectTrigger>
      <SelectContent>
        {list.map((column) => (
          <SelectItem key={column.id} value={String(column.id)}>
            {column.name}
          </SelectItem>
        ))}
      </SelectContent>
    </Select>
  );
}

const EMPTY_FIELDS = (lockedDate: Date | null, initialTitle = "", initialDescription = ""): TaskFields => ({
  title: initialTitle,
  description: initialDescription,
  dueStart: lockedDate,
  dueEnd: lockedDate,
  responsibles: [],
  recurrence: null,
});

/** Each opening starts from the given title and description; closing forgets the fields. */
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
  linkPhone,
  onOptimisticCreate,
  onOptimisticSettle,
}: CreateTaskDialogProps) {
  const { t, i18n } = useTranslation();
  const { pathname } = useLocation();
  const { user } = useAuth();
  const { environment: current } = useEnvironmentContext();
  const { dispatch } = useEnterprise();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const { openTask } = useTaskDetails();
  const assignees = usePlanLimit("task_assignees");
  const locked = lockedDateOf(lockedDate);
  const environmentLocked = mode === "calendarEnvironment" || pathname.includes("/e/");
  const initialTarget = (): CreateTarget => (environmentLocked && current ? { kind: "environment", environment: current, column: null } : { kind: "private" });

  const [target, setTarget] = useState<CreateTarget>(initialTarget);
  const [fields, setFields] = useState<TaskFields>(() => EMPTY_FIELDS(locked, initialTitle, initialDescription));
  const [describing, setDescribing] = useState(Boolean(initialDescription));
  const [running, setRunning] = useState<Running>(null);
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

  const set = (change: Partial<TaskFields>) => setFields((held) => ({ ...held, ...change }));
  const isPrivate = mode !== "calendarEnvironment" && target.kind === "private";
  const subtask = isSubtaskTarget(target);
  const allowed = mayCreate(fields.title, target) && running === null;
  const recurrenceAllowed = isPrivate || (target.kind === "environment" && target.column !== null);

  const reset = onClose;

  const choosePlace = (choice: PlaceChoice) => {
    set({ responsibles: [] });
    setTarget(choice.kind === "environment" ? { kind: "environment", environment: choice.environment, column: null } : { kind: "task", card: choice.card });
  };
  const choosePrivate = () => {
    set({ responsibles: [] });
    setTarget({ kind: "private" });
  };

  async function create(open: boolean) {
    if (!mayCreate(fields.title, target)) return;
    setRunning(open ? "createAndOpen" : "create");
    dispatch({ type: "SET_LOADING_BUTTON", payload: true });
    const token = onOptimisticCreate?.({ title: fields.title.trim(), date: fields.dueStart });
    let result: CreationResult = { status: "failed" };
    try {
      result = target.kind === "private" ? await creation.createPrivate(fields) : await creation.createInEnvironment(target, fields);
    } finally {
      onOptimisticSettle?.(token);
      dispatch({ type: "SET_LOADING_BUTTON", payload: false });
      setRunning(null);
    }
    if (result.status === "stopped" || (result.status === "failed" && target.kind === "private")) return;
    if (result.status === "created") {
      const { task } = result;
      onCreated?.({ cardId: task.cardId, environmentId: task.environmentId, pipelineId: task.pipelineId, deleteNote: false });
      reset();
      if (open && task.uuid) openTask(task.uuid, fields.title.trim());
      return;
    }
    reset();
  }

  const guardOutside = (event: Event) => {
    if (recurrenceOpen || Date.now() - recurrenceClosedAt.current < RECURRENCE_GRACE_MS) event.preventDefault();
  };

  const placeValue: PlaceChoice | null =
    target.kind === "environment" ? { kind: "environment", environment: target.environment } : target.kind === "task" ? { kind: "task", card: target.card } : null;
  const summary = recurrenceSummary(fields.recurrence, t);
  const chosen = fields.responsibles.length;
  const usageAfter = assignees.usage + chosen;

  return (
    <Dialog open onOpenChange={(open) => (open ? undefined : reset())}>
      <DialogContent data-slot="create-task-dialog" className="sm:max-w-xl" onInteractOutside={guardOutside} onEscapeKeyDown={guardOutside}>
        <DialogHeader>
          <DialogTitle>{t("create_task", "Criar tarefa")}</DialogTitle>
        </DialogHeader>

        {environmentLocked && target.kind === "environment" ? (
          <div className="flex flex-wrap items-end gap-3">
            <div className="grid gap-1">
              <span className="text-xs text-muted-foreground">{t("create_task_locked_environment", "Ambiente")}</span>
              <span className="flex items-center gap-2 rounded-md border px-2 py-1.5 text-sm">
                <EnvironmentIcon environment={target.environment} size="xs" />
                {target.environment.name}
              </span>
            </div>
            <div className="grid gap-1">
              <span className="text-xs text-muted-foreground">{t("pipeline_word", "Pipeline")}</span>
              <ColumnMenu environmentId={target.environment.id} value={target.column?.id ?? null} onChange={(column) => setTarget({ ...target, column })} />
            </div>
          </div>
        ) : (
          <div className="flex flex-wrap items-center gap-2">
            <div className="min-w-60 flex-1">
              <PlacePicker value={placeValue} onChange={choosePlace} placeholder={isPrivate ? t("private_for_you", "Privado para você") : undefined} />
            </div>
            {target.kind === "environment" && (
              <ColumnMenu environmentId={target.environment.id} value={target.column?.id ?? null} onChange={(column) => setTarget({ ...target, column })} />
            )}
            {!isPrivate && (
              <Button type="button" variant="ghost" size="sm" onClick={choosePrivate}>
                <Lock aria-hidden />
                {t("private_for_you", "Privado para você")}
              </Button>
            )}
          </div>
        )}

        <Input aria-label={t("task_name", "Nome da tarefa")} placeholder={t("task_name", "Nome da tarefa")} value={fields.title} onChange={(event) => set({ title: event.target.value })} autoFocus />
        {describing ? (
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
          {subtask ? (
            <Button disabled={!allowed} onClick={() => void create(false)}>
              {running ? <Spinner /> : null}
              {running ? t("saving_text", "Salvando...") : t("create_task_add_subtask", "Adicionar Subtarefa")}
            </Button>
          ) : (
            <>
              <Button variant="outline" disabled={!allowed} onClick={() => void create(false)}>
                {running === "create" ? <Spinner /> : null}
                {running === "create" ? t("saving_text", "Salvando...") : t("create_task_only", "Criar")}
              </Button>
              <Button disabled={!allowed} onClick={() => void create(true)}>
                {running === "createAndOpen" ? <Spinner /> : null}
                {running === "createAndOpen" ? t("saving_text", "Salvando...") : t("create_task_and_open", "Criar e abrir")}
              </Button>
            </>
          )}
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
          environmentId={target.kind === "environment" ? target.environment.id : null}
          pipelineId={target.kind === "environment" ? (target.column?.id ?? null) : null}
        />
      </DialogContent>
    </Dialog>
  );
}
