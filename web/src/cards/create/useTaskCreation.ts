// The create dialog's two roads: an environment task or a subtask through the card-create
// mutation, and a private task through its own request. Both report through toasts; the
// follow-ups (phone, rich content, recurrence) never undo a created task.

import { useQueryClient } from "@tanstack/react-query";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { planLimitDialog } from "../../core/planLimitDialog";
import { queryKeys } from "../../core/query/queryKeys";
import { newUuid } from "../../core/uuid";
import { toast } from "../../kit/toast";
import { cardFieldViaQueue } from "../data/cardActions";
import { createPrivateCard, updateCard } from "../cardApi";
import { configureCardRecurrence, type RecurrenceDraft } from "../recurrence/recurrenceConfig";
import type { ChosenResponsible } from "../responsibles/CreateTaskResponsibleSelector";
import { mentionedUserIds } from "./noteContent";
import { createdCardIds } from "./optimisticCardEntry";
import { dueText, parentEnvironmentId, privateDateText, type CreateTarget } from "./createTaskTarget";
import { useCreateCardMutation } from "./useCreateCardMutation";
import { dueEndOrStart } from "../dueDates/dueDates";

export interface TaskFields {
  title: string;
  description: string;
  dueStart: Date | null;
  dueEnd: Date | null;
  responsibles: ChosenResponsible[];
  recurrence: RecurrenceDraft | null;
  /** Rich-text blocks as JSON text (a task made from a note), else null. */
  content: string | null;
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
      due_end: dueEndOrStart(dueText(fields.dueEnd), dueStart),
    }).catch(() => undefined);
  };

  /** The rich content, through the card's queue so that it waits for a create still queued. */
  const storeContent = async (cardId: number | string, content: string | null) => {
    if (!content || !cardId) return;
    await cardFieldViaQueue({ op: "editor-content", cardId, content, mentions: mentionedUserIds(content) }).catch(() => undefined);
  };

  const stop = (message: string): CreationResult => {
    toast.error(message);
    return { status: "stopped" };
  };

  /** Whether more responsibles are chosen than the plan allows on a task; if so the plan-limit dialog says it. */
  function assigneeLimitReached(chosen: number): boolean {
    const limit = context.assigneeLimit;
    if (limit === null || chosen <= limit) return false;
    planLimitDialog.open({
      message: t("task_assignees_limit_reached", "Limite de responsáveis atingido neste plano ({{limit}} por tarefa)", { limit }),
      errors: [{ type: "limit", key: "task_assignees", usage: 0, limit, new: chosen }],
    });
    return true;
  }

  /** An environment task or a subtask; a missing place stops before sending, every failure closes the dialog with a toast. */
  async function createInEnvironment(target: Exclude<CreateTarget, { kind: "private" }>, fields: TaskFields): Promise<CreationResult> {
    const dueStart = dueText(fields.dueStart);
    const dueEnd = dueEndOrStart(dueText(fields.dueEnd), dueStart);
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
        const parent = target.card;
        if (!parent) return stop(t("select_a_task", "Selecione uma tarefa"));
        const environmentId = parentEnvironmentId(parent, context.currentEnvironmentId);
        const uuid = newUuid();
        const answer = await createCard.mutateAsync({ ...common, cardUuid: uuid, pipeline_id_selected: null, environment_id: environmentId, parent_card_id: parent.id });
        const ids = createdCardIds(answer, uuid);
        await storeContent(ids.cardId, fields.content);
        return finish({ cardId: ids.cardId, uuid: ids.uuid ?? uuid, environmentId, pipelineId: null });
      }
      const { environment, column } = target;
      if (!environment) return stop(t("select_an_environment", "Selecione um ambiente"));
      if (!column) return stop(t("select_a_pipeline", "Selecione uma pipeline"));
      const uuid = newUuid();
      const answer = await createCard.mutateAsync({
        ...common,
        cardUuid: uuid,
        pipeline_id_selected: column.id,
        environment_id: environment.id,
        pipelineMeta: { color: column.color, name: column.name },
        environmentName: environment.name,
      });
      const ids = createdCardIds(answer, uuid);
      await linkPhone(ids.cardId, fields, column.id);
      await storeContent(ids.cardId, fields.content);
      const task = { cardId: ids.cardId, uuid: ids.uuid ?? uuid, environmentId: environment.id, pipelineId: column.id };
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
      await storeContent(ids.cardId, fields.content);
      const task = { cardId: ids.cardId, uuid: ids.uuid, environmentId: null, pipelineId: null };
      await sendRecurrence(fields.recurrence, task);
      return { status: "created", task };
    } catch {
      toast.error(t("unable_to_create_a_card", "Não foi possível criar um card"));
      return { status: "failed" };
    }
  }

  return { assigneeLimitReached, createInEnvironment, createPrivate };
}
