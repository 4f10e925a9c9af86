// A new sign-in starts without the paused board filters.

import { registerSignInReset } from "../core/session/signInReset";
import { clearFilterPauses } from "./filterPause";

export function registerEnvironments(): void {
  registerSignInReset(clearFilterPauses);
}
