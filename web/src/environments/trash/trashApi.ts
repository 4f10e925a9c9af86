// The trash's restore and delete forever of items, by kind.

import { apiClient } from "../../core/http/clients";
import { apiPath } from "../../core/http/apiPath";

export type TrashItemType = "card" | "pipeline" | "environment";

/** POST /trash/restore/{type} {itens}. */
export async function restoreTrashItems(type: TrashItemType, ids: readonly number[]): Promise<void> {
  await apiClient.post(apiPath`/trash/restore/${type}`, { itens: ids });
}

/** DELETE /trash/{type} with {itens}. */
export async function deleteTrashItemsForever(type: TrashItemType | "note", ids: readonly number[]): Promise<void> {
  await apiClient.delete(apiPath`/trash/${type}`, { data: { itens: ids } });
}
