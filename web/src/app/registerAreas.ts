// Every area registers what it adds to the shared flows of core, once at start.

import { registerAdmin } from "../admin/registerAdmin";
import { registerCards } from "../cards/registerCards";
import { registerChat } from "../chat/registerChat";
import { registerConnections } from "../connections/registerConnections";
import { registerBoardViews } from "../environments/registerBoardViews";
import { registerEnvironments } from "../environments/registerEnvironments";
import { registerNavigation } from "../navigation/registerNavigation";
import { registerNotes } from "../notes/registerNotes";
import { registerOffline } from "../offline/registerOffline";
import { registerWhatsApp } from "../whatsapp/registerWhatsApp";

export function registerAreas(): void {
  registerOffline();
  registerNavigation();
  registerEnvironments();
  registerCards();
  registerBoardViews();
  registerChat();
  registerNotes();
  registerConnections();
  registerWhatsApp();
  registerAdmin();
}
