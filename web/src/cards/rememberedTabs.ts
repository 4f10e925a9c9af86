// The task-details tab last chosen per card, kept in local storage under
// "oxel:card:last-tab". The task details read and write it; sign-out forgets it.

import { removeLocal } from "../kit/storage";

export const REMEMBERED_TABS_KEY = "oxel:card:last-tab";

export function clearRememberedTabs(): void {
  removeLocal(REMEMBERED_TABS_KEY);
}
