// The environment export dialog, opened through the dialog provider as
// {id: "export-environment-advanced", environmentId}: a CSV of the basic and custom fields.

import { useMutation, useQueryClient } from "@tanstack/react-query";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useDialog } from "../core/DialogProvider";
import { readHttpFailure } from "../core/http/httpFailure";
import { toast } from "../kit/toast";
import { Button } from "../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from "../kit/ui/dialog";
import { startEnvironmentExport } from "./spreadsheetJobs";

export const EXPORT_ENVIRONMENT_DIALOG = "export-environment-advanced";

export interface ExportEnvironmentRequest {
  id: typeof EXPORT_ENVIRONMENT_DIALOG;
  environmentId: number;
}

export const exportEnvironmentDialog = (environmentId: number): ExportEnvironmentRequest => ({ id: EXPORT_ENVIRONMENT_DIALOG, environmentId });

function isExportRequest(dialog: unknown): dialog is ExportEnvironmentRequest {
  return typeof dialog === "object" && dialog !== null && (dialog as { id?: unknown }).id === EXPORT_ENVIRONMENT_DIALOG;
}

/** Shows the dialog while the provider's open dialog is an export request. */
export function ExportEnvironmentDialog() {
  const { t } = useTranslation();
  const { activeDialog, closeDialog } = useDialog();
  const queryClient = useQueryClient();
  const request = isExportRequest(activeDialog) ? activeDialog : null;
  const exporting = useMutation({
    mutationFn: startEnvironmentExport,
    onSuccess: () => {
      toast.success(t("export_started_title"), { description: t("export_started_description") });
      void queryClient.invalidateQueries({ queryKey: ["spreadsheet-exports"] });
      closeDialog();
    },
    onError: (error) => toast.error(readHttpFailure(error).message),
  });
  return (
    <Dialog open={request !== null} onOpenChange={(open) => !open && closeDialog()}>
      <DialogContent>
        <DialogHeader>
          <DialogTitle>{t("export_environment")}</DialogTitle>
          <DialogDescription>{t("export_environment_confirm_description")}</DialogDescription>
        </DialogHeader>
        <DialogFooter>
          <Button disabled={exporting.isPending} onClick={() => request && exporting.mutate(request.environmentId)}>
            {exporting.isPending ? t("exporting") : t("export_csv")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
