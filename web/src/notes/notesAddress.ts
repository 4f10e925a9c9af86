// The notes page's address parameters and what dragged notes carry.

export type NotesStatus = "active" | "pinned" | "shared" | "archived" | "excluded";

export const NOTES_ADDRESS_PARAMS = { status: "status", folder: "folder", note: "note" } as const;

export const NOTE_DRAG_TYPE = "application/x-oxel-note";

/** The key under which the notes page remembers its query string (remembered-search store). */
export const notesSearchKey = (enterpriseUuid: string) => `notes:${enterpriseUuid}`;
