// Carrying out a drop: an environment's move sent to the server, or a new layout written at
// once and saved, with the folder's move when its container changed. Failures refresh the
// folder lists at once instead of showing an order that was never saved.

import { useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { queryKeys } from "../../../core/query/queryKeys";
import { moveEnvironment, moveFolder } from "../../../environments/environmentFolders";
import type { FolderAnswer } from "../../../environments/environmentRecords";
import { toast } from "../../../kit/toast";
import { moveFolderInAnswer, type DropPlan } from "./treeDrop";
import type { useLayoutWriter } from "./useTreeLayout";

export function useTreeDrops(answerKey: readonly unknown[], writer: ReturnType<typeof useLayoutWriter>) {
  const queryClient = useQueryClient();
  const refresh = useCallback(() => void queryClient.invalidateQueries({ queryKey: queryKeys.folders() }), [queryClient]);
  return useCallback(
    async (plan: DropPlan) => {
      if (plan.kind === "move-environment") {
        try {
          await moveEnvironment(plan.environmentId, plan.targetFolderId, plan.position);
        } catch {
          toast.error("Erro ao mover item");
        } finally {
          refresh();
        }
        return;
      }
      if (plan.kind !== "layout") return;
      const { folderMove } = plan;
      if (folderMove) queryClient.setQueryData<FolderAnswer | null>(answerKey, (answer) => answer && moveFolderInAnswer(answer, folderMove.folderId, folderMove.targetFolderId));
      const moved = folderMove
        ? moveFolder(folderMove.folderId, folderMove.targetFolderId).then(
            () => true,
            () => false,
          )
        : Promise.resolve(true);
      const [saved, folderMoved] = await Promise.all([writer.writeLayout(plan.layout), moved]);
      if (!folderMoved) {
        refresh();
        toast.error("Erro ao mover pasta");
      } else if (!saved) {
        refresh();
        toast.error("Erro ao mover item");
      }
    },
    [answerKey, queryClient, refresh, writer],
  );
}
