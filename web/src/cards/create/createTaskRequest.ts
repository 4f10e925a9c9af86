// Asking for the create-task dialog from anywhere (a shortcut, a button): the dialog
// listens while it is mounted and opens when asked.

type CreateTaskListener = () => void;

const listeners = new Set<CreateTaskListener>();

/** Asks the create-task dialog to open; false when none is listening. */
export function requestCreateTask(): boolean {
  listeners.forEach((listener) => listener());
  return listeners.size > 0;
}

/** The dialog's side: answers every request until the returned function is called. */
export function onCreateTaskRequest(listener: CreateTaskListener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
