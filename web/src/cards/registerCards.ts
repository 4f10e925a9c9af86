// What the cards add to the shared flows: their realtime events and the sign-out cleanup
// of the remembered task-details tabs.

import { registerChannelHandlers } from "../core/realtime/channelRegistry";
import { registerSignOutCleanup } from "../core/session/signOutCleanup";
import { enterpriseCardEvents, userCardEvents } from "./cardEvents";
import { clearRememberedTabs } from "./rememberedTabs";

export function registerCards(): void {
  registerChannelHandlers("enterprise", enterpriseCardEvents);
  registerChannelHandlers("user", userCardEvents);
  registerSignOutCleanup(clearRememberedTabs);
}
