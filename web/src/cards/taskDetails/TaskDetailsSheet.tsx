// The side-sheet layout of the task details: slides in from the right, not modal, over a
// transparent layer that closes it. Wide, a resizable pair: a transparent strip that
// closes (30 %) and the task (70 %, at least 30 %); narrow, the task takes the width.

import * as SheetPrimitive from "@radix-ui/react-dialog";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Group, Panel, Separator } from "react-resizable-panels";
import { useIsMobile } from "../../kit/hooks/useIsMobile";
import { useTaskDetails } from "../TaskDetailsProvider";
import { TaskDetailsFrame } from "./TaskDetailsFrame";
import { useLayoutPresence } from "./useLayoutPresence";

const CLOSING_MS = 360;

export function TaskDetailsSheet({ active }: { active: boolean }) {
  const { t } = useTranslation();
  const isMobile = useIsMobile();
  const { isOpen, closeTask } = useTaskDetails();
  const { mounted, open, unmount } = useLayoutPresence(isOpen, active, CLOSING_MS);
  if (!mounted) return null;
  const close = () => void closeTask();

  return (
    <SheetPrimitive.Root open={open} modal={false}>
      <SheetPrimitive.Portal>
        <div data-slot="task-sheet-layer" aria-hidden className="fixed inset-0 z-40" onClick={close} />
        <SheetPrimitive.Content
          data-slot="task-sheet"
          onOpenAutoFocus={(event) => event.preventDefault()}
          onFocusOutside={(event) => event.preventDefault()}
          onPointerDownOutside={close}
          onAnimationEnd={() => !open && unmount()}
          className="fixed inset-y-0 right-0 z-50 flex w-full outline-none data-[state=closed]:animate-out data-[state=closed]:slide-out-to-right data-[state=open]:animate-in data-[state=open]:slide-in-from-right"
        >
          <div className="sr-only">
            <SheetPrimitive.Title>{t("task_details", "Detalhes da tarefa")}</SheetPrimitive.Title>
            <SheetPrimitive.Description>{t("edit_task_sheet_description", "Veja e edite os detalhes da tarefa.")}</SheetPrimitive.Description>
          </div>
          {isMobile ? (
            <div className="h-full w-full shadow-xl">
              <TaskDetailsFrame />
            </div>
          ) : (
            <Group orientation="horizontal" className="h-full w-full">
              <Panel id="task-sheet-gap" defaultSize="30" className="cursor-default" onClick={close} />
              <Separator className="w-1 bg-border hover:bg-primary/40" />
              <Panel id="task-sheet-task" defaultSize="70" minSize="30" className="shadow-xl">
                <TaskDetailsFrame />
              </Panel>
            </Group>
          )}
        </SheetPrimitive.Content>
      </SheetPrimitive.Portal>
    </SheetPrimitive.Root>
  );
}
