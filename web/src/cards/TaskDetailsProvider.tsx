// The task details state: which card is open, kept in the address's `task_id`. Screens open
// and close cards through `useTaskDetails`.

import { createContext, useCallback, useContext, useMemo, type ReactNode } from "react";
import { useLocation, useNavigate } from "react-router";
import { useAsRef } from "../kit/hooks/useAsRef";

export interface TaskDetails {
  openTask: (uuid: string, title?: string) => void;
  closeTask: () => void;
}

export const TaskDetailsContext = createContext<TaskDetails | null>(null);

export function TaskDetailsProvider({ children }: { children: ReactNode }) {
  const navigate = useNavigate();
  const location = useAsRef(useLocation());

  const withQuery = useCallback(
    (change: (query: URLSearchParams) => void) => {
      const { pathname, search } = location.current;
      const query = new URLSearchParams(search);
      change(query);
      const next = query.toString();
      if (next !== new URLSearchParams(search).toString()) void navigate({ pathname, search: next ? `?${next}` : "" });
    },
    [location, navigate],
  );

  const openTask = useCallback((uuid: string) => withQuery((query) => query.set("task_id", uuid)), [withQuery]);
  const closeTask = useCallback(
    () =>
      withQuery((query) => {
        query.delete("task_id");
        query.delete("open_subtask");
      }),
    [withQuery],
  );
  const value = useMemo(() => ({ openTask, closeTask }), [openTask, closeTask]);
  return <TaskDetailsContext.Provider value={value}>{children}</TaskDetailsContext.Provider>;
}

export function useTaskDetails(): TaskDetails {
  const value = useContext(TaskDetailsContext);
  if (!value) throw new Error("useTaskDetails must be used within a TaskDetailsProvider");
  return value;
}
