// The notes' realtime events on the enterprise's channels.

import { registerChannelHandlers } from "../core/realtime/channelRegistry";
import { createNoteHandlers } from "./notesRealtime";

export function registerNotes(): void {
  registerChannelHandlers("enterprise", (context) => {
    const notes = createNoteHandlers(context);
    return { "note.deleted": notes.handleNoteTrashEvent, "note.updated": notes.handleNoteTrashEvent };
  });
  registerChannelHandlers("enterpriseUser", (context) => ({ "note.share.changed": createNoteHandlers(context).handleNoteShareChanged }));
  registerChannelHandlers("user", (context) => {
    const notes = createNoteHandlers(context);
    return { "note.created": notes.handleNoteRealtime, "note.updated": notes.handleNoteRealtime, "note.deleted": notes.handleNoteRealtime };
  });
}
