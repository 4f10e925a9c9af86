// The users' own notes and note folders (routes/notes.mjs), apart from the notes of cards
// (routes/cardNotes.mjs). Loaded from the fixtures' `note_folders` ({`id`, `name`,
// `user_id`, `enterprise_id`, `parent_id`, `color`, `emoji`}) and `personal_notes` ({`id`,
// `title`, `user_id`, `enterprise_id`, `folder_note_id`, `pinned`, `archived`, `excluded`,
// `shared_with` (user ids)}).

export function createNoteStore() {
  return {
    folders: new Map(), // id → folder
    notes: new Map(), // id → note
    styles: new Map(), // "<user id>:<enterprise id>" → the user's `my_notes_style`
    lastIds: { folders: 700, notes: 9000 },
  };
}

function requireId(record, kind) {
  if (!Number.isInteger(record.id) || record.id <= 0) throw new Error(`a fixture ${kind} needs a positive integer id`);
}

export function loadNotes(store, data) {
  for (const folder of data.note_folders ?? []) {
    requireId(folder, "note folder");
    store.folders.set(folder.id, { uuid: `note-folder-${folder.id}`, parent_id: null, color: null, emoji: null, ...structuredClone(folder) });
  }
  for (const note of data.personal_notes ?? []) {
    requireId(note, "note");
    store.notes.set(note.id, { uuid: `note-${note.id}`, folder_note_id: null, pinned: false, archived: false, excluded: false, shared_with: [], ...structuredClone(note) });
  }
}

export function nextNoteStoreId(store, kind) {
  store.lastIds[kind] += 1;
  return store.lastIds[kind];
}

/** The user's own live notes of the enterprise, each with its folder (null at the top level). */
export function personalNotesOf(state, user, enterprise) {
  const { folders, notes } = state.noteStore;
  return [...notes.values()]
    .filter((note) => note.user_id === user.id && note.enterprise_id === enterprise.id && !note.excluded)
    .map((note) => ({ note, folder: folders.get(note.folder_note_id) ?? null }));
}
