// What the cards add to the shared flows: their realtime events and the sign-out cleanup
// of the remembered task-details tabs and the calendar visibility's page-wide copies.

import { registerChannelHandlers } from "../core/realtime/channelRegistry";
import { registerSignOutCleanup } from "../core/session/signOutCleanup";
import { forgetCalendarVisibility } from "./calendarVisibility";
import { enterpriseCardEvents, userCardEvents } from "./cardEvents";
import { clearRememberedTabs } from "./rememberedTabs";

export function registerCards(): void {
  registerChannelHandlers("enterprise", enterpriseCardEvents);
  registerChannelHandlers("user", userCardEvents);
  registerSignOutCleanup(clearRememberedTabs);
  registerSignOutCleanup(forgetCalendarVisibility);
}
