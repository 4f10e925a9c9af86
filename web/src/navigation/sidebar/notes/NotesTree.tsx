// The notes section's tree of notes.

export function NotesTree() {
  return null;
}
