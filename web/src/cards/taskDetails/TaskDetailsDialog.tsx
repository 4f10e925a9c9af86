// The dialog layout of the task details: centred, 4 rem smaller than the window each way,
// over a visual overlay; a click or pointer press outside closes it.

import * as DialogPrimitive from "@radix-ui/react-dialog";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useTaskDetails } from "../TaskDetailsProvider";
import { TaskDetailsFrame } from "./TaskDetailsFrame";
import { useLayoutPresence } from "./useLayoutPresence";

const CLOSING_MS = 260;

export function TaskDetailsDialog({ active }: { active: boolean }) {
  const { t } = useTranslation();
  const { isOpen, closeTask } = useTaskDetails();
  const { mounted, open, unmount } = useLayoutPresence(isOpen, active, CLOSING_MS);
  if (!mounted) return null;
  const close = () => void closeTask();

  return (
    <DialogPrimitive.Root open={open} onOpenChange={(next) => !next && close()}>
      <DialogPrimitive.Portal>
        <DialogPrimitive.Overlay className="fixed inset-0 z-50 bg-black/50 data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=open]:animate-in data-[state=open]:fade-in-0" />
        <DialogPrimitive.Content
          data-slot="task-dialog"
          onOpenAutoFocus={(event) => event.preventDefault()}
          onAnimationEnd={() => !open && unmount()}
          className="fixed top-8 left-8 z-50 h-[calc(100dvh-4rem)] w-[calc(100vw-4rem)] overflow-hidden rounded-xl border bg-background shadow-xl outline-none data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=open]:animate-in data-[state=open]:fade-in-0"
        >
          <div className="sr-only">
            <DialogPrimitive.Title>{t("task_details", "Detalhes da tarefa")}</DialogPrimitive.Title>
            <DialogPrimitive.Description>{t("edit_task_sheet_description", "Veja e edite os detalhes da tarefa.")}</DialogPrimitive.Description>
          </div>
          <TaskDetailsFrame />
        </DialogPrimitive.Content>
      </DialogPrimitive.Portal>
    </DialogPrimitive.Root>
  );
}
