// What the task details know of the shown card and of the open subtask (`TaskMeta`, kept in
// session storage as `current_task` and `current_subtask`), found by resolving the card: a
// card refused with 403 or 404 is told, dropped and kept as the last refusal, a deleted one
// is read-only, and the selected environment follows the card's.

import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useState } from "react";
import { useLocation } from "react-router";
import type { Environment } from "../../core/currentEnvironment/environment";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { translate } from "../../core/i18n/translate";
import { queryKeys } from "../../core/query/queryKeys";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { removeSession, writeSession } from "../../kit/storage";
import { toast } from "../../kit/toast";
import { alignEnvironment, resolveTaskMeta, type TaskMeta } from "./resolveTaskMeta";
import { environmentSegmentOf } from "./taskPaths";

const CURRENT_TASK_KEY = "current_task";
const CURRENT_SUBTASK_KEY = "current_subtask";

function storeMeta(key: string, meta: TaskMeta | null): void {
  if (meta) writeSession(key, JSON.stringify(meta));
  else removeSession(key);
}

/** The last card refused while being resolved, with the answer's status. */
export interface TaskRefusal {
  uuid: string;
  status: 403 | 404;
}

interface MetaSteps {
  /** The card shown at the moment of the call. */
  shownUuid: () => string | undefined;
  /** Takes a refused card off the stack. */
  dropCard: (uuid: string) => void;
  setReadOnly: (readOnly: boolean) => void;
}

export function useTaskMeta({ shownUuid, dropCard, setReadOnly }: MetaSteps) {
  const queryClient = useQueryClient();
  const locationRef = useAsRef(useLocation());
  const environmentRef = useAsRef(useEnvironmentContext());
  const [currentTask, setCurrentTask] = useState<TaskMeta | null>(null);
  const [currentSubtask, setCurrentSubtask] = useState<TaskMeta | null>(null);
  const [refusal, setRefusal] = useState<TaskRefusal | null>(null);

  const showTask = useCallback((meta: TaskMeta | null) => {
    setCurrentTask(meta);
    storeMeta(CURRENT_TASK_KEY, meta);
  }, []);

  const showSubtask = useCallback((meta: TaskMeta | null) => {
    setCurrentSubtask(meta);
    storeMeta(CURRENT_SUBTASK_KEY, meta);
  }, []);

  const resolveMeta = useCallback(
    async (uuid: string, target: "task" | "subtask" = "task") => {
      const resolution = await resolveTaskMeta(queryClient, uuid, environmentRef.current.environment);
      if (resolution.kind === "none") return;
      if (resolution.kind === "refused") {
        toast.error(
          resolution.status === 403
            ? translate("task_no_access", "Você não tem acesso a esta tarefa.")
            : translate("task_not_found", "Tarefa não encontrada."),
        );
        queryClient.removeQueries({ queryKey: queryKeys.cardDataV2(uuid), exact: true });
        if (target === "task") {
          setRefusal({ uuid, status: resolution.status });
          dropCard(uuid);
        }
        return;
      }
      if (target === "subtask") {
        showSubtask(resolution.meta);
        return;
      }
      setRefusal((last) => (last?.uuid === uuid ? null : last));
      if (shownUuid() !== uuid) return;
      if (resolution.readOnly) setReadOnly(true);
      const current = environmentRef.current;
      const alignment = alignEnvironment(current.environment, resolution.environment, environmentSegmentOf(locationRef.current.pathname));
      if (alignment.kind === "merge") current.setEnvironment(alignment.environment);
      if (alignment.kind === "select") void current.handleEnvironmentChange(alignment.environment as Environment);
      showTask(resolution.meta);
    },
    [queryClient, environmentRef, locationRef, dropCard, showSubtask, shownUuid, setReadOnly, showTask],
  );

  return { currentTask, currentSubtask, refusal, resolveMeta, showTask, showSubtask };
}
