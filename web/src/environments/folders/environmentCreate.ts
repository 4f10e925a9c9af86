// The order of work of a new environment: its create (awaited), its columns on its uuid,
// the board view enabled for its creator, and its view list seeded with the default
// board. Column and view failures are reported one by one, never as the create's.

import type { QueryClient } from "@tanstack/react-query";
import { newUuid } from "../../core/uuid";
import { queryKeys } from "../../core/query/queryKeys";
import { createColumnViaQueue } from "../columns/columnOps";
import { actionErrorMessage, awaitEnvironmentCreate, createEnvironmentViaQueue } from "../environmentOps";
import { enableViewViaQueue } from "../settings/environmentSettingsOps";
import type { EnvironmentView } from "../records/boardRecords";

export const BOARD_VIEW_ID = "1";

export interface NewColumnRow {
  name: string;
  color: string;
  photo: string;
}

export interface EnvironmentDraft {
  name: string;
  userId: number;
  enterpriseId: number;
  permission: "public" | "private";
  photo: string;
  color: string;
  folderId: number | null;
  oldEnvironmentId?: number | null;
  columns: readonly NewColumnRow[];
}

/** The columns in their order, then the board view; each failure is reported. */
async function startBoard(draft: EnvironmentDraft, uuid: string, reportFailure: (message: string) => void): Promise<void> {
  for (const column of draft.columns) {
    await createColumnViaQueue(column.name, draft.enterpriseId, uuid, column.color || null, 0, column.photo || null).catch((error: unknown) =>
      reportFailure(actionErrorMessage(error, "pipelines")),
    );
  }
  await enableViewViaQueue(BOARD_VIEW_ID, draft.userId, uuid).catch((error: unknown) => reportFailure(actionErrorMessage(error, "environment-settings")));
}

/** Creates the environment and starts its columns and view; answers its uuid once confirmed (or queued offline). */
export async function createEnvironmentWithBoard(
  queryClient: QueryClient,
  draft: EnvironmentDraft,
  onPartFailed: (message: string) => void,
): Promise<string> {
  const uuid = newUuid();
  const { name, userId, enterpriseId, permission, photo, color, folderId, oldEnvironmentId = null } = draft;
  const action = await createEnvironmentViaQueue({ uuid, name, userId, enterpriseId, permission, photo, folderId, lead: true, color, oldEnvironmentId });
  await awaitEnvironmentCreate(action);
  const board: EnvironmentView = { id: `optimistic-${uuid}`, environment_id: 0, name: "Oportunidade", type: "kanban", visibility: permission, is_default: true, filters: null };
  queryClient.setQueryData(queryKeys.environmentViews(uuid), [board]);
  void startBoard(draft, uuid, onPartFailed);
  return uuid;
}
