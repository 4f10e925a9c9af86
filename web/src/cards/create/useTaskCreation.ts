// The create dialog's two roads: an environment task or a subtask through the card-create
// mutation, and a private task through its own request. Both report through toasts; the
// follow-ups (phone, recurrence) never undo a created task.

import { useQueryClient } from "@tanstack/react-query";
import { useTranslation } from "react-i18next";
import { planLimitDialog } from "../../core/planLimitDialog";
import { queryKeys } from "../../core/query/queryKeys";
import { newUuid } from "../../core/uuid";
import { toast } from "../../kit/toast";
import { createPrivateCard, updateCard } from "../cardApi";
import { configureCardRecurrence, type RecurrenceDraft } from "../recurrence/recurrenceConfig";
import type { ChosenResponsible } from "../responsibles/CreateTaskResponsibleSelector";
import { createdCardIds } from "./optimisticCardEntry";
import { dueText, parentEnvironmentId, privateDateText, type CreateTarget } from "./createTaskTarget";
import { useCreateCardMutation } from "./useCreateCardMutation";

export interface TaskFields {
  title: string;
  description: string;
  dueStart: Date | null;
  dueEnd: Date | null;
  responsibles: ChosenResponsible[];
  recurrence: RecurrenceDraft | null;
}

export interface CreatedTask {
  cardId: number | string;
  uuid: string | null;
  environmentId: number | null;
  pipelineId: number | null;
}

interface CreationContext {
  enterpriseId: number | undefined;
  userId: number | undefined;
  currentEnvironmentId: number | null;
  assigneeLimit: number | null;
  linkPhone?: string;
}

/** The outcome: created (with what), refused before sending, or failed. */
export type CreationResult = { status: "created"; task: CreatedTask } | { status: "stopped" } | { status: "failed" };

const INVALIDATED = [["calendar"], ["allCards"], ["cards-per-day"], queryKeys.environmentBoard(), queryKeys.inbox()];

export function useTaskCreation(context: CreationContext) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const createCard = useCreateCardMutation();

  const sendRecurrence = async (draft: RecurrenceDraft | null, task: CreatedTask) => {
    if (!draft || typeof task.cardId !== "number") return;
    try {
      await configureCardRecurrence(draft, { cardId: task.cardId, environmentId: task.environmentId, pipelineId: task.pipelineId });
    } catch {
      toast.error(t("recurrence_save_error", "Não foi possível salvar a recorrência."));
    }
  };

  const linkPhone = async (cardId: number | string, fields: TaskFields, columnId: number) => {
    if (!context.linkPhone || typeof cardId !== "number") return;
    const dueStart = dueText(fields.dueStart);
    await updateCard(cardId, {
      phone: context.linkPhone,
      title: fields.title,
      email: "",
      description: fields.description,
      user_id: context.userId,
      pipeline_id: columnId,
      priority: null,
      date: dueStart ? dueStart.slice(0, 10) : null,
      due_start: dueStart,
      due_end: dueText(fields.dueEnd) ?? dueStart,
    }).catch(() => undefined);
  };

  /** An environment task or a subtask; every failure closes the dialog with a toast. */
  async function createInEnvironment(target: Exclude<CreateTarget, { kind: "private" }>, fields: TaskFields): Promise<CreationResult> {
    const chosen = fields.responsibles.length;
    if (context.assigneeLimit !== null && chosen > context.assigneeLimit) {
      planLimitDialog.open({
        message: t("task_assignees_limit_reached", "Limite de responsáveis atingido neste plano ({{limit}} por tarefa)", { limit: context.assigneeLimit }),
        errors: [{ type: "limit", key: "task_assignees", usage: 0, limit: context.assigneeLimit, new: chosen }],
      });
      return { status: "stopped" };
    }
    const dueStart = dueText(fields.dueStart);
    const dueEnd = dueText(fields.dueEnd) ?? dueStart;
    const common = {
      nameTask: fields.title.trim(),
      descriptionTask: fields.description || null,
      user_id: context.userId ?? null,
      top: true,
      responsables: fields.responsibles.map((responsible) => responsible.userId),
      due_start: dueStart,
      due_end: dueEnd,
    };
    try {
      if (target.kind === "task") {
        const environmentId = parentEnvironmentId(target.card, context.currentEnvironmentId);
        const uuid = newUuid();
        const answer = await createCard.mutateAsync({ ...common, cardUuid: uuid, pipeline_id_selected: null, environment_id: environmentId, parent_card_id: target.card.id });
        const ids = createdCardIds(answer, uuid);
        return finish({ cardId: ids.cardId, uuid: ids.uuid ?? uuid, environmentId, pipelineId: null });
      }
      const { column } = target;
      if (column === null) {
        toast.error(t("select_a_pipeline", "Selecione uma pipeline"));
        return { status: "stopped" };
      }
      const uuid = newUuid();
      const answer = await createCard.mutateAsync({
        ...common,
        cardUuid: uuid,
        pipeline_id_selected: column.id,
        environment_id: target.environment.id,
        pipelineMeta: { color: column.color, name: column.name },
        environmentName: target.environment.name,
      });
      const ids = createdCardIds(answer, uuid);
      await linkPhone(ids.cardId, fields, column.id);
      const task = { cardId: ids.cardId, uuid: ids.uuid ?? uuid, environmentId: target.environment.id, pipelineId: column.id };
      const result = finish(task);
      await sendRecurrence(fields.recurrence, task);
      return result;
    } catch {
      toast.error(t("error_creating_task", "Erro ao criar tarefa"));
      return { status: "failed" };
    }
  }

  function finish(task: CreatedTask): CreationResult {
    toast.success(t("task_created_successfully", "Tarefa criada com sucesso!"));
    for (const queryKey of INVALIDATED) void client.invalidateQueries({ queryKey });
    return { status: "created", task };
  }

  /** A private task; a failure keeps the dialog open. */
  async function createPrivate(fields: TaskFields): Promise<CreationResult> {
    const responsible = fields.responsibles[0];
    try {
      const answer = await createPrivateCard({
        title: fields.title.trim(),
        description: fields.description || null,
        sort: 0,
        priority: "",
        date: privateDateText(fields.dueStart),
        enterprise_id: context.enterpriseId ?? 0,
        user_id: responsible?.userId ?? context.userId ?? null,
        ...(responsible?.role ? { role: responsible.role } : {}),
      });
      const ids = createdCardIds(answer, 0);
      toast.success(t("task_created_successfully", "Tarefa criada com sucesso!"));
      for (const queryKey of [["calendar"], ["allCards"], queryKeys.inbox(), queryKeys.cardData(ids.cardId)]) void client.invalidateQueries({ queryKey });
      if (ids.uuid) void client.invalidateQueries({ queryKey: queryKeys.cardDataV2(ids.uuid) });
      const task = { cardId: ids.cardId, uuid: ids.uuid, environmentId: null, pipelineId: null };
      await sendRecurrence(fields.recurrence, task);
      return { status: "created", task };
    } catch {
      toast.error(t("unable_to_create_a_card", "Não foi possível criar um card"));
      return { status: "failed" };
    }
  }

  return { createInEnvironment, createPrivate };
}
