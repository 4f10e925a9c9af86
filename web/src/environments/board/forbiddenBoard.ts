// A board or view list answered 403: once per enterprise and environment, the selection is
// cleared, the environment's last address forgotten and the page goes to the enterprise.

import { forgetLastAccessUnder } from "../../core/lastPosition";

const redirected = new Set<string>();

export interface ForbiddenExit {
  enterpriseUuid: string;
  environmentUuid: string;
  clearEnvironment: () => void;
  navigate: (to: string, options: { replace: true }) => void;
}

/** Answers whether it redirected (the first time for the pair). */
export function leaveForbiddenEnvironment({ enterpriseUuid, environmentUuid, clearEnvironment, navigate }: ForbiddenExit): boolean {
  const pair = `${enterpriseUuid}/${environmentUuid}`;
  if (redirected.has(pair)) return false;
  redirected.add(pair);
  clearEnvironment();
  forgetLastAccessUnder(enterpriseUuid, `/e/${environmentUuid}`);
  navigate(`/c/${enterpriseUuid}`, { replace: true });
  return true;
}
