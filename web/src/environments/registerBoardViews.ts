// What the board views add to the shared flows: a new sign-in without the paused board filters.

import { registerSignInReset } from "../core/session/signInReset";
import { clearFilterPauses } from "./board/filters/filterPause";

export function registerBoardViews(): void {
  registerSignInReset(clearFilterPauses);
}
