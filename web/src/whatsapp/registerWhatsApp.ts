// The WhatsApp contacts' realtime event on the enterprise's channel.

import { registerChannelHandlers } from "../core/realtime/channelRegistry";
import { applyContactUpdate, type ContactUpdate } from "./contactUpdates";

export function registerWhatsApp(): void {
  registerChannelHandlers("enterprise", ({ queryClient }) => ({
    "wp.contact.updated": (data) => applyContactUpdate(queryClient, data as ContactUpdate),
  }));
}
