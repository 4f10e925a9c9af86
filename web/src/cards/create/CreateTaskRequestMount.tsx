// The create-task dialog opened on request from anywhere (the sidebar's shortcut, buttons
// that ask through `requestCreateTask`), while someone is signed in. The dialog (with its
// editor, date picker and forms) loads on the first request and then stays mounted.

import { lazy, Suspense, useEffect, useState } from "react";
import { useAuth } from "../../core/session/AuthProvider";
import { onCreateTaskRequest } from "./createTaskRequest";

const CreateTaskDialog = lazy(async () => ({ default: (await import("./CreateTaskDialog")).CreateTaskDialog }));

export function CreateTaskRequestMount() {
  const { isAuthenticated } = useAuth();
  const [open, setOpen] = useState(false);
  const [requested, setRequested] = useState(false);
  useEffect(
    () =>
      isAuthenticated
        ? onCreateTaskRequest(() => {
            setRequested(true);
            setOpen(true);
          })
        : undefined,
    [isAuthenticated],
  );
  if (!isAuthenticated || !requested) return null;
  return (
    <Suspense fallback={null}>
      <CreateTaskDialog isOpen={open} onClose={() => setOpen(false)} />
    </Suspense>
  );
}
