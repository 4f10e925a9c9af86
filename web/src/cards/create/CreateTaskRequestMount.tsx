// The create-task dialog opened on request from anywhere (the sidebar's shortcut, buttons
// that ask through `requestCreateTask`), while someone is signed in.

import { useEffect, useState } from "react";
import { useAuth } from "../../core/session/AuthProvider";
import { CreateTaskDialog } from "./CreateTaskDialog";
import { onCreateTaskRequest } from "./createTaskRequest";

export function CreateTaskRequestMount() {
  const { isAuthenticated } = useAuth();
  const [open, setOpen] = useState(false);
  useEffect(() => (isAuthenticated ? onCreateTaskRequest(() => setOpen(true)) : undefined), [isAuthenticated]);
  if (!isAuthenticated) return null;
  return <CreateTaskDialog isOpen={open} onClose={() => setOpen(false)} />;
}
