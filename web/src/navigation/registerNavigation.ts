// A refused environment is no longer the remembered place to come back to.

import { onEnvironmentRefused } from "../core/currentEnvironment/environmentServices";
import { forgetLastAccessUnder } from "../core/lastPosition";

export function registerNavigation(): void {
  onEnvironmentRefused((enterpriseUuid, environmentUuid) => forgetLastAccessUnder(enterpriseUuid, `/e/${environmentUuid}`));
}
