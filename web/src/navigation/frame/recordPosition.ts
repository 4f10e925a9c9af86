// Recording where the user is, on every change of the path: the main address and the
// environment view in the layout memory, and environment and folder pages as the
// enterprise's last address.

import { setLastAccess } from "../../core/lastPosition";
import { environmentUuidOf, environmentViewOf, mainRouteOf, readLayoutNavState, writeLayoutNavState } from "../layoutNavState";

export function recordPosition(layoutKey: string | null, enterpriseUuid: string, pathname: string, search: string): void {
  const main = mainRouteOf(pathname);
  if (main) {
    const state = readLayoutNavState(layoutKey);
    const environment = environmentUuidOf(main);
    const view = environmentViewOf(main);
    const viewKnown = !environment || !view || state.lastEnvironmentViewByEnvUuid[environment] === view;
    if (state.lastMainRoute !== main || !viewKnown) {
      const views = environment && view ? { ...state.lastEnvironmentViewByEnvUuid, [environment]: view } : state.lastEnvironmentViewByEnvUuid;
      writeLayoutNavState(layoutKey, { lastMainRoute: main, lastEnvironmentViewByEnvUuid: views });
    }
  }
  const root = `/c/${enterpriseUuid}/`;
  if (enterpriseUuid && (pathname.startsWith(`${root}e/`) || pathname.startsWith(`${root}f/`))) setLastAccess(enterpriseUuid, pathname + search);
}
