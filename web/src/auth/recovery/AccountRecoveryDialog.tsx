// The sign-in page's recovery dialog for an account whose deletion was asked for.

import { Dialog, DialogContent, DialogDescription, DialogTitle } from "../../kit/ui/dialog";
import { AccountRecoveryFlow, type RecoveryContext } from "./AccountRecoveryFlow";

interface AccountRecoveryDialogProps {
  /** The refused sign-in's account; null keeps the dialog closed. */
  context: RecoveryContext | null;
  onClose: () => void;
  onRestored: () => void;
}

export function AccountRecoveryDialog({ context, onClose, onRestored }: AccountRecoveryDialogProps) {
  return (
    <Dialog open={context !== null} onOpenChange={(open) => !open && onClose()}>
      {context && (
        <DialogContent showCloseButton={false}>
          <AccountRecoveryFlow
            context={context}
            variant="dialog"
            onCancel={onClose}
            onRestored={onRestored}
            titleAs={DialogTitle}
            descriptionAs={DialogDescription}
          />
        </DialogContent>
      )}
    </Dialog>
  );
}
