// Editing, deleting and favouring environments: queued changes shown at once in the
// cached lists, and put back by the queue's undo when they fail.

import { useMutation, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { rewriteTakingBack } from "../../core/query/rewrittenQueries";
import type { LocalChange } from "../../offline/queuedWrite";
import { useTranslation } from "../../kit/hooks/useTranslation";
import type { Environment } from "../../core/currentEnvironment/environment";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { queryKeys } from "../../core/query/queryKeys";
import { toast } from "../../kit/toast";
import { deleteEnvironmentViaQueue, updateEnvironmentViaQueue, type EnvironmentDeleteOptions } from "../settings/environmentSettingsOps";
import type { FolderAnswer } from "../records/boardRecords";
import { postFavoriteToggle } from "./folderApi";
import { changeFolderAnswer, type EnvironmentChange } from "./folderAnswer";

export const FAVORITE_CHANGED_EVENT = "oxel:favorite-changed";

function patchCaches(queryClient: QueryClient, enterpriseId: number | string, change: EnvironmentChange): void {
  queryClient.setQueriesData<FolderAnswer | null>({ queryKey: queryKeys.folders() }, (answer) => changeFolderAnswer(answer, change) ?? answer);
  queryClient.setQueriesData<Environment[]>({ queryKey: queryKeys.environments(enterpriseId) }, (list) =>
    Array.isArray(list) ? list.map(change).filter((environment): environment is Environment => environment !== null) : list,
  );
}

/**
 * The change in the cached folder and environment lists as the queue's local change (with
 * what else it shows); undo puts back each list still as the change left it.
 */
function localListChange(queryClient: QueryClient, enterpriseId: number | string, change: EnvironmentChange, also?: { show: () => void; undo: () => void }): LocalChange {
  let takeBack: () => void = () => undefined;
  return {
    write: () => {
      takeBack = rewriteTakingBack(queryClient, [queryKeys.folders(), queryKeys.environments(enterpriseId)], () => patchCaches(queryClient, enterpriseId, change));
      also?.show();
      return null;
    },
    undo: () => {
      takeBack();
      also?.undo();
    },
  };
}

export interface EnvironmentEdit {
  environmentId: number;
  enterpriseId: number | string;
  name: string;
  photo?: string | null;
  color?: string | null;
  folderId?: number | string | null;
  lead?: boolean;
}

/** The environment with the edit applied; the breadcrumb goes when the folder changed. */
function edited(environment: Environment, edit: EnvironmentEdit): Environment {
  const folderId = edit.folderId === null || edit.folderId === undefined || edit.folderId === "" ? null : Number(edit.folderId);
  const next: Environment = { ...environment, name: edit.name ?? "", photo: edit.photo ?? "", color: edit.color ?? "", folder_id: folderId };
  if (Number(environment.folder_id ?? null) !== Number(folderId)) delete next.breadcrumb;
  return next;
}

export function useUpdateEnvironmentMutation() {
  const queryClient = useQueryClient();
  const { t } = useTranslation();
  const { environment: selected, setEnvironment, refreshEnvironment } = useEnvironmentContext();
  /** The selected environment shown edited meanwhile, when it is the one edited. */
  const selectedEdit = (edit: EnvironmentEdit) => {
    const previous = selected?.id === edit.environmentId ? selected : null;
    return previous ? { show: () => setEnvironment(edited(previous, edit)), undo: () => setEnvironment(previous) } : undefined;
  };
  return useMutation({
    mutationFn: (edit: EnvironmentEdit) => {
      const change: EnvironmentChange = (environment) => (environment.id === edit.environmentId ? edited(environment, edit) : environment);
      return updateEnvironmentViaQueue(
        {
          environmentId: edit.environmentId,
          enterpriseId: String(edit.enterpriseId),
          name: edit.name,
          photo: edit.photo,
          lead: edit.lead ?? true,
          color: edit.color,
          folderId: edit.folderId ?? null,
        },
        localListChange(queryClient, edit.enterpriseId, change, selectedEdit(edit)),
      );
    },
    onError: () => {
      toast.error(t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde."));
    },
    onSuccess: (_answer, edit) => {
      if (selected?.id === edit.environmentId) void refreshEnvironment();
    },
    onSettled: (_answer, _error, edit) => {
      void queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
      void queryClient.invalidateQueries({ queryKey: queryKeys.environments() });
      void queryClient.invalidateQueries({ queryKey: queryKeys.pipelinesCards(edit.environmentId) });
    },
  });
}

export interface EnvironmentDelete {
  environmentId: number;
  options?: EnvironmentDeleteOptions;
}

export function useDeleteEnvironmentMutation(enterpriseId: number | string) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: ({ environmentId, options }: EnvironmentDelete) =>
      deleteEnvironmentViaQueue(environmentId, options, localListChange(queryClient, enterpriseId, (environment) => (environment.id === environmentId ? null : environment))),
    onSettled: () => {
      void queryClient.invalidateQueries({ queryKey: queryKeys.folders(enterpriseId) });
      void queryClient.invalidateQueries({ queryKey: queryKeys.environments() });
    },
  });
}

/** Toggles the favourite and tells the page. */
export async function toggleFavorite(queryClient: QueryClient, environmentId: number): Promise<boolean> {
  const favorite = await postFavoriteToggle(environmentId);
  void queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
  window.dispatchEvent(new Event(FAVORITE_CHANGED_EVENT));
  return favorite;
}
