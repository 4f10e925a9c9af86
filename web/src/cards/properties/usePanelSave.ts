// The panel's save: the boxes' changes as one card update, inside the due-date cascade.
// It reports whether the change was kept; a refusal shows the forbidden-action toast for
// 403 and 422, else "Erro ao atualizar tarefa" with the server's message.

import { isAxiosError } from "axios";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useAuth } from "../../core/session/AuthProvider";
import { forbiddenToast } from "../../kit/forbiddenToast";
import { toast } from "../../kit/toast";
import type { Card } from "../cardRecords";
import { useDueDateCascade } from "../dueDates/useDueDateCascade";
import { panelSaveBody, type PanelBuffers, type PanelChange } from "./panelFields";
import { useUpdateCardMutation, type CardUpdateVariables } from "./useUpdateCardMutation";

/** The server's words for a failure, if it gave any. */
export function serverMessage(error: unknown): string | undefined {
  if (!isAxiosError(error)) return undefined;
  const body: unknown = error.response?.data;
  if (typeof body !== "object" || body === null) return undefined;
  const { message, error: text } = body as { message?: unknown; error?: unknown };
  return [message, text].find((value): value is string => typeof value === "string" && value.trim() !== "");
}

export function usePanelSave(card: Card, editable: boolean) {
  const { t } = useTranslation();
  const { user } = useAuth();
  const update = useUpdateCardMutation(card.id, {}, card.uuid);
  const { cascadeDialog, withCascade } = useDueDateCascade();

  const report = (error: unknown) => {
    if (!forbiddenToast(error)) toast.error(t("error_updating_task", "Erro ao atualizar tarefa"), { description: serverMessage(error) });
  };

  /** Sends the boxes' changes; true when there was nothing to send or the change was kept. */
  const save = async (buffers: PanelBuffers, change: PanelChange = {}): Promise<boolean> => {
    if (!editable || !user || buffers.cardId !== card.id) return false;
    const body = panelSaveBody(card, buffers, change, user.id);
    if (!body) return true;
    try {
      await withCascade((extra) => update.mutateAsync({ ...body, ...extra }));
      return true;
    } catch (error) {
      report(error);
      return false;
    }
  };

  /** A save no user asked for (the phone checks): only the given fields, never on a locked panel. */
  const saveQuietly = (fields: Omit<CardUpdateVariables, "userId">) => {
    if (!editable || !user) return;
    update.mutate({ ...fields, userId: user.id });
  };

  return { save, saveQuietly, cascadeDialog };
}
