// The frame's keys: Cmd/Ctrl+K opens or closes the search, Cmd/Ctrl+N asks for the
// create-task dialog except on notes pages, whose editor keeps the key.

import { useEffect } from "react";
import { requestCreateTask } from "../../cards/createTask";
import { useAsRef } from "../../kit/hooks/useAsRef";

const withCommand = (event: KeyboardEvent) => (event.metaKey || event.ctrlKey) && !event.altKey;

export function useFrameShortcuts(pathname: string, toggleSearch: () => void): void {
  const latest = useAsRef({ pathname, toggleSearch });
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!withCommand(event)) return;
      const key = event.key.toLowerCase();
      if (key === "k") {
        event.preventDefault();
        latest.current.toggleSearch();
      } else if (key === "n" && !event.shiftKey && !latest.current.pathname.includes("/notes")) {
        event.preventDefault();
        requestCreateTask();
      }
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [latest]);
}
