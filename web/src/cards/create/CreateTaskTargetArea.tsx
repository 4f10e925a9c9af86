// Where the create dialog puts the task: the locked environment of a calendar or an
// environment page (its column, or in a calendar a parent task of it), or a free choice of
// private, an environment with its column, or a parent task.

import { useCallback, useEffect, useMemo, type ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import type { Environment } from "../../core/currentEnvironment/environment";
import { EnvironmentIcon } from "../../environments/environmentFolders";
import type { Pipeline } from "../../environments/environmentRecords";
import { Button } from "../../kit/ui/button";
import { ButtonGroup } from "../../kit/ui/button-group";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "../../kit/ui/select";
import { cardPlaces } from "../cardPlaces";
import type { Card } from "../cardRecords";
import { PlacePicker, type PlaceChoice } from "../move/PlacePicker";
import { usePipelineColumns } from "../move/usePipelineColumns";
import type { ChosenColumn, CreateTarget } from "./createTaskTarget";

export type CalendarTarget = "newTask" | "subtask";

const SEARCH_DELAY_MS = 300;
const EDITABLE = { minLevel: "edit" } as const;

const chosenColumn = (column: Pipeline): ChosenColumn => ({ id: column.id, name: column.name, color: column.color ?? null });

/** The environment's shown columns; the choice is kept while it is one of them, else the first is taken. */
function ColumnMenu({ environmentId, value, onChange }: { environmentId: number; value: number | null; onChange: (column: ChosenColumn | null) => void }) {
  const { t } = useTranslation();
  const columns = usePipelineColumns(environmentId);
  const list = useMemo(() => (columns.data?.pipelines ?? []).filter((column) => !column.hide || Number(column.hide) === 0), [columns.data]);
  useEffect(() => {
    if (!columns.data) return;
    if (value === null || !list.some((column) => column.id === value)) onChange(list[0] ? chosenColumn(list[0]) : null);
  }, [columns.data, list, value, onChange]);
  return (
    <Select
      value={value === null ? "" : String(value)}
      onValueChange={(id) => {
        const column = list.find((held) => String(held.id) === id);
        if (column) onChange(chosenColumn(column));
      }}
      disabled={list.length === 0}
    >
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

function Labelled({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="grid min-w-0 gap-1">
      <span className="text-xs text-muted-foreground">{label}</span>
      {children}
    </div>
  );
}

function CalendarSwitch({ value, onChange }: { value: CalendarTarget; onChange: (value: CalendarTarget) => void }) {
  const { t } = useTranslation();
  const choices: [CalendarTarget, string][] = [
    ["newTask", t("create_task_target_new_task", "Novo item")],
    ["subtask", t("create_task_target_subtask", "Subtarefa")],
  ];
  return (
    <ButtonGroup>
      {choices.map(([choice, label]) => (
        <Button key={choice} type="button" size="sm" variant={value === choice ? "secondary" : "outline"} aria-pressed={value === choice} onClick={() => onChange(choice)}>
          {label}
        </Button>
      ))}
    </ButtonGroup>
  );
}

export interface LockedTargetProps {
  environment: Environment | null;
  column: ChosenColumn | null;
  onColumn: (column: ChosenColumn | null) => void;
  /** Given in a calendar: the switch between a new item and a subtask of one of the environment's tasks. */
  calendar?: { target: CalendarTarget; onTarget: (target: CalendarTarget) => void; task: Card | null; onTask: (card: Card) => void };
}

export function LockedTarget({ environment, column, onColumn, calendar }: LockedTargetProps) {
  const { t } = useTranslation();
  const environmentId = environment?.id ?? null;
  const inEnvironment = useCallback((card: Card) => environmentId !== null && cardPlaces(card)[0]?.environment?.id === environmentId, [environmentId]);
  const subtask = calendar?.target === "subtask";
  return (
    <div className="grid gap-3">
      {calendar && <CalendarSwitch value={calendar.target} onChange={calendar.onTarget} />}
      <div className="flex flex-wrap items-end gap-3">
        <Labelled label={t("create_task_locked_environment", "Ambiente")}>
          <span className="flex min-h-8 items-center gap-2 rounded-md border px-2 py-1.5 text-sm">
            {environment && <EnvironmentIcon environment={environment} size="xs" />}
            {environment?.name}
          </span>
        </Labelled>
        {subtask && calendar ? (
          <Labelled label={t("tasks_text", "Tarefas")}>
            <div className="w-64">
              <PlacePicker
                value={calendar.task ? { kind: "task", card: calendar.task } : null}
                onChange={(choice) => choice.kind === "task" && calendar.onTask(choice.card)}
                label={t("tasks_text", "Tarefas")}
                placeholder={t("create_task_select_task", "Selecionar tarefa")}
                environments="none"
                offersCard={inEnvironment}
                searchDelayMs={SEARCH_DELAY_MS}
              />
            </div>
          </Labelled>
        ) : (
          <Labelled label={t("pipeline_word", "Pipeline")}>
            {environmentId !== null ? (
              <ColumnMenu environmentId={environmentId} value={column?.id ?? null} onChange={onColumn} />
            ) : (
              <span className="h-9 w-44 rounded-md border" />
            )}
          </Labelled>
        )}
      </div>
    </div>
  );
}

export interface FreeTargetProps {
  target: CreateTarget;
  onChange: (target: CreateTarget) => void;
}

/** Choosing private, an environment (its column beside) or a parent task; each choice starts the others afresh. */
export function FreeTarget({ target, onChange }: FreeTargetProps) {
  const value: PlaceChoice | null =
    target.kind === "environment" && target.environment
      ? { kind: "environment", environment: target.environment }
      : target.kind === "task" && target.card
        ? { kind: "task", card: target.card }
        : null;
  const choose = (choice: PlaceChoice) =>
    onChange(choice.kind === "environment" ? { kind: "environment", environment: choice.environment, column: target.kind === "environment" ? target.column : null } : { kind: "task", card: choice.card });
  return (
    <div className="flex flex-wrap items-center gap-2">
      <div className="min-w-60 flex-1">
        <PlacePicker
          value={value}
          onChange={choose}
          privateChoice={{ chosen: target.kind === "private", onChoose: () => onChange({ kind: "private" }) }}
          environments={EDITABLE}
          searchDelayMs={SEARCH_DELAY_MS}
        />
      </div>
      {target.kind === "environment" && target.environment && (
        <ColumnMenu environmentId={target.environment.id} value={target.column?.id ?? null} onChange={(column) => onChange({ ...target, column })} />
      )}
    </div>
  );
}
