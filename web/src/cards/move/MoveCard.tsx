// The move of one card: to a column of an environment (the card's own, or any with the
// picker), or under another task as its subtask.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useEffect, useId, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import type { Environment } from "../../core/currentEnvironment/environment";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { queryKeys } from "../../core/query/queryKeys";
import { EnvironmentIcon } from "../../environments/environmentFolders";
import type { Pipeline } from "../../environments/environmentRecords";
import { cn } from "../../kit/cn";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Label } from "../../kit/ui/label";
import { Spinner } from "../../kit/ui/spinner";
import { Switch } from "../../kit/ui/switch";
import { cardFieldViaQueue } from "../data/cardActions";
import { cardPlaces, placeEnvironmentId } from "../cardPlaces";
import type { Card } from "../cardRecords";
import { dispatchCardEvent } from "../cardWindowEvents";
import { environmentInputsQuery } from "../fields/environmentInputs";
import { PlacePicker, type PlaceChoice } from "./PlacePicker";
import { moveFailureText, useMoveCardEnvironmentMutation, useMoveSubtaskEnvironmentMutation } from "./useMoveCardEnvironmentMutation";
import { usePipelineColumns } from "./usePipelineColumns";

export interface MoveCardProps {
  isOpen: boolean;
  setIsOpen: (open: boolean) => void;
  task: Card;
  /** The parent of a subtask row. */
  parentCardId?: number | string | null;
  /** Only the column changes, in the card's own environment. */
  currentEnvironmentOnly?: boolean;
}

const STILL_CREATING = "Aguarde a tarefa terminar de ser criada antes de movê-la.";
const NOTHING_CHOSEN = "Você deve selecionar uma pipeline ou uma tarefa!";

/** The server id when the card has one, else its uuid (a card created on this device). */
const queuedCardRef = (card: Card): number | string => (Number.isSafeInteger(card.id) && card.id > 0 ? card.id : (card.uuid ?? card.id));

/** The column the card is in: the current one when listed, else the first. */
export function automaticColumn(columns: readonly Pipeline[], currentColumnId: number | null | undefined): number | null {
  return columns.find((column) => column.id === currentColumnId)?.id ?? columns[0]?.id ?? null;
}

function ColumnChoices({ columns, value, onChange }: { columns: readonly Pipeline[]; value: number | null; onChange: (id: number) => void }) {
  return (
    <div role="radiogroup" className="flex max-h-[150px] flex-col gap-0.5 overflow-y-auto rounded-md border p-1">
      {columns.map((column) => (
        <button
          key={column.id}
          type="button"
          role="radio"
          aria-checked={column.id === value}
          onClick={() => onChange(column.id)}
          className={cn("flex items-center gap-2 rounded px-2 py-1 text-left text-sm hover:bg-accent", column.id === value && "bg-accent font-medium")}
        >
          <EnvironmentIcon environment={column} size="xs" />
          <span className="truncate">{column.name}</span>
        </button>
      ))}
    </div>
  );
}

export function MoveCard({ isOpen, setIsOpen, task, parentCardId, currentEnvironmentOnly = false }: MoveCardProps) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const switchId = useId();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const { environment: current } = useEnvironmentContext();
  const cardMove = useMoveCardEnvironmentMutation();
  const subtaskMove = useMoveSubtaskEnvironmentMutation();
  const [choice, setChoice] = useState<PlaceChoice | null>(null);
  const [pickedColumnId, setColumnId] = useState<number | null>(null);
  const [bringFields, setBringFields] = useState(true);
  const [becoming, setBecoming] = useState(false);

  const [firstPlace] = cardPlaces(task);
  const cardEnvironmentId = (firstPlace ? placeEnvironmentId(firstPlace) : undefined) ?? current?.id;
  const currentColumnId = firstPlace?.pipeline_id ?? task.pipeline_id ?? null;
  const placeEnvironment = firstPlace?.environment;
  const fixedEnvironment: Pick<Environment, "id" | "name"> | null = !currentEnvironmentOnly || cardEnvironmentId === undefined
    ? null
    : placeEnvironment?.name
      ? { ...placeEnvironment, id: cardEnvironmentId, name: placeEnvironment.name }
      : current?.id === cardEnvironmentId
        ? current
        : { id: cardEnvironmentId, name: "" };
  const environmentId = currentEnvironmentOnly ? cardEnvironmentId : choice?.kind === "environment" ? choice.environment.id : undefined;
  const columns = usePipelineColumns(environmentId);
  const columnList = columns.data?.pipelines;
  const columnId = !columnList
    ? null
    : pickedColumnId !== null && columnList.some((column) => column.id === pickedColumnId)
      ? pickedColumnId
      : automaticColumn(columnList, currentColumnId);
  const cardFields = useQuery(environmentInputsQuery(cardEnvironmentId));
  const offersFields = environmentId !== undefined && environmentId !== cardEnvironmentId && (cardFields.data?.length ?? 0) > 0;
  const moving = cardMove.isPending || subtaskMove.isPending || becoming;

  useEffect(() => {
    if (isOpen && enterpriseId !== undefined) void client.invalidateQueries({ queryKey: queryKeys.environments(enterpriseId) });
  }, [isOpen, enterpriseId, client]);

  const clear = () => {
    setChoice(null);
    setColumnId(null);
    setBringFields(true);
  };
  const close = () => {
    clear();
    setIsOpen(false);
  };
  const choose = (next: PlaceChoice) => {
    setChoice(next);
    setColumnId(null);
  };

  const becomeSubtask = async (parent: Card) => {
    const pipelineId = currentColumnId;
    const previousParent = parentCardId ?? task.parent_card_id;
    dispatchCardEvent("card-deleted", { card_id: task.id, pipeline_id: pipelineId });
    setBecoming(true);
    try {
      await cardFieldViaQueue({ op: "become-subtask", cardId: queuedCardRef(task), parentCardId: parent.id, pipelineId: null });
      void client.invalidateQueries({ queryKey: queryKeys.pipelineCardsByColumn() });
      void client.invalidateQueries({ queryKey: queryKeys.environmentBoard() });
      void client.invalidateQueries({ queryKey: queryKeys.subtask() });
      if (previousParent) void client.invalidateQueries({ queryKey: queryKeys.subtask(previousParent), refetchType: "all" });
      toast.success(t("task_move_successfully", "Task moved successfully!"));
    } catch (error) {
      dispatchCardEvent("card-deleted-failed", { card: task, pipeline_id: pipelineId });
      toast.error(t("move_task_failed", "Falha ao mover tarefa"), { description: moveFailureText(error) });
    } finally {
      setBecoming(false);
    }
  };

  const move = async () => {
    if (!task.uuid && !Number.isInteger(Number(task.id))) {
      toast.error(STILL_CREATING);
      return;
    }
    const parent = choice?.kind === "task" ? choice.card : null;
    if (columnId === null && !parent) {
      toast.error(NOTHING_CHOSEN);
      return;
    }
    if (parent) await becomeSubtask(parent);
    else if (environmentId !== undefined && columnId !== null) {
      const variables = {
        cardId: queuedCardRef(task),
        pipelineId: columnId,
        environmentId,
        sourcePipelineId: currentColumnId,
        options: { copy_data: bringFields, copy_files: true },
      };
      const parentId = parentCardId ?? task.parent_card_id;
      await (parentId ? subtaskMove.mutateAsync({ ...variables, parentCardId: parentId }) : cardMove.mutateAsync(variables)).catch(() => undefined);
    }
    close();
  };

  const noColumns = environmentId !== undefined && columnList?.length === 0;
  return (
    <Dialog open={isOpen} onOpenChange={(open) => (open ? setIsOpen(true) : close())}>
      <DialogContent onClick={(event) => event.stopPropagation()}>
        <DialogHeader>
          <DialogTitle>{t("move_task", "Mover tarefa")}</DialogTitle>
        </DialogHeader>
        <div className="flex flex-col gap-3">
          <Label>{t("move_to", "Mover para")}</Label>
          {fixedEnvironment ? (
            <div data-slot="fixed-environment" className="flex items-center gap-2 rounded-md border px-3 py-2 text-sm">
              <EnvironmentIcon environment={fixedEnvironment} size="xs" />
              {fixedEnvironment.name}
            </div>
          ) : (
            <PlacePicker value={choice} onChange={choose} excludedCardIds={[task.id]} />
          )}
          {environmentId !== undefined && (columns.isLoading ? <Spinner /> : <ColumnChoices columns={columnList ?? []} value={columnId} onChange={setColumnId} />)}
          {noColumns && <p className="text-sm text-muted-foreground">{t("environment_without_columns", "Ambiente sem colunas")}</p>}
          {offersFields && (
            <div className="flex flex-col gap-1">
              <div className="flex items-center gap-2">
                <Switch id={switchId} checked={bringFields} onCheckedChange={setBringFields} />
                <Label htmlFor={switchId}>{t("move_bring_custom_fields", "Levar os campos personalizados")}</Label>
              </div>
              <p className="text-xs text-muted-foreground">
                {bringFields
                  ? t("move_bring_custom_fields_on", "Os campos personalizados serão criados no ambiente de destino, com os valores preenchidos deste card.")
                  : t("move_bring_custom_fields_off", "O card será movido sem os campos personalizados — os valores preenchidos serão perdidos.")}
              </p>
            </div>
          )}
        </div>
        <DialogFooter>
          <Button variant="outline" onClick={close}>
            {t("cancel_text", "Cancelar")}
          </Button>
          <Button disabled={moving || (environmentId !== undefined && columns.isLoading) || (columnId === null && choice?.kind !== "task")} onClick={() => void move()}>
            {moving && <Spinner aria-hidden />}
            {moving ? t("moving_text", "Movendo...") : t("move_text", "Mover")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
