// Asks the notes page to start a new note in a folder (or at the top level). A request
// made before the notes page is mounted waits for it.

export interface NoteCreateRequest {
  folderId: number | string | null;
}

type Listener = (request: NoteCreateRequest) => void;

let listener: Listener | null = null;
let waiting: NoteCreateRequest | null = null;

export const notesCreateBus = {
  request(request: NoteCreateRequest): void {
    if (listener) listener(request);
    else waiting = request;
  },
  /** The notes page listens while mounted; a waiting request is handed over at once. */
  listen(next: Listener): () => void {
    listener = next;
    if (waiting) {
      const request = waiting;
      waiting = null;
      next(request);
    }
    return () => {
      if (listener === next) listener = null;
    };
  },
};
