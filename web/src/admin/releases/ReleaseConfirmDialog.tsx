// The confirmation of a release change. While the change runs both buttons are disabled; a
// failure keeps the dialog open with the error's message, the buttons enabled again.

import { useMutation, useQueryClient } from "@tanstack/react-query";
import { readHttpFailure } from "../../core/http/httpFailure";
import {
  AlertDialog,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "../../kit/ui/alert-dialog";
import { Button } from "../../kit/ui/button";
import { changeOf, confirmationOf, type ReleaseAction } from "./releaseActions";
import { changeRelease } from "./releasesApi";
import type { DesktopRelease } from "./releases";

export interface PendingAction {
  release: DesktopRelease;
  action: ReleaseAction;
}

export function ReleaseConfirmDialog({ pending, onClose }: { pending: PendingAction | null; onClose: () => void }) {
  const queryClient = useQueryClient();
  const change = useMutation({
    mutationFn: ({ release, action }: PendingAction) => changeRelease(queryClient, release.id, changeOf(action)),
    onSuccess: () => onClose(),
  });
  const confirmation = pending ? confirmationOf(pending.action, pending.release.version) : null;
  const close = () => {
    if (change.isPending) return;
    change.reset();
    onClose();
  };

  return (
    <AlertDialog open={pending !== null} onOpenChange={(open) => !open && close()}>
      {confirmation && pending && (
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{confirmation.title}</AlertDialogTitle>
            <AlertDialogDescription>{confirmation.text}</AlertDialogDescription>
          </AlertDialogHeader>
          {change.isError && (
            <p role="alert" className="text-sm text-destructive">
              {readHttpFailure(change.error).message}
            </p>
          )}
          <AlertDialogFooter>
            <Button type="button" variant="outline" disabled={change.isPending} onClick={close}>
              Cancelar
            </Button>
            <Button
              type="button"
              variant={confirmation.destructive ? "destructive" : "default"}
              disabled={change.isPending}
              onClick={() => change.mutate(pending)}
            >
              {confirmation.confirm}
            </Button>
          </AlertDialogFooter>
        </AlertDialogContent>
      )}
    </AlertDialog>
  );
}
