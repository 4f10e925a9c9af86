// Finished spreadsheet imports and exports of the current enterprise, announced as toasts.
// A finished import also refreshes the folder lists; the job lists are refreshed by the
// connections area's own handlers of these events.

import { useQueryClient } from "@tanstack/react-query";
import { useMemo } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { readSpreadsheetJobEvent, SPREADSHEET_EXPORT_UPDATED, SPREADSHEET_IMPORT_UPDATED } from "../../connections/spreadsheetJobs";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { withDottedNames } from "../../core/enterprise/enterpriseEvents";
import { queryKeys } from "../../core/query/queryKeys";
import type { EventData, HandlerMap } from "../../core/realtime/channelRegistry";
import { useEnterpriseChannel } from "../../core/realtime/realtimeClient";
import { toast } from "../../kit/toast";

interface JobToasts {
  event: string;
  done: [key: string, fallback: string];
  failed: [key: string, fallback: string];
  /** The failure toast describes the event's error message when it has one. */
  describesError: boolean;
  refreshesFolders: boolean;
}

const JOB_TOASTS: readonly JobToasts[] = [
  {
    event: SPREADSHEET_IMPORT_UPDATED,
    done: ["spreadsheet_import_done", "Importação concluída: {{filename}}"],
    failed: ["spreadsheet_import_failed", "Falha na importação: {{filename}}"],
    describesError: true,
    refreshesFolders: true,
  },
  {
    event: SPREADSHEET_EXPORT_UPDATED,
    done: ["spreadsheet_export_done", "Exportação concluída: {{filename}}"],
    failed: ["spreadsheet_export_failed", "Falha na exportação: {{filename}}"],
    describesError: false,
    refreshesFolders: false,
  },
];

export function useSpreadsheetToasts(): void {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const handlers = useMemo(() => {
    const handlerOf =
      ({ done, failed, describesError, refreshesFolders }: JobToasts) =>
      (data: EventData) => {
        const event = readSpreadsheetJobEvent(data);
        if (!event) return;
        const filename = event.filename ?? "";
        if (event.status === "done") {
          toast.success(t(done[0], { filename, defaultValue: done[1] }));
          if (refreshesFolders) void queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
          return;
        }
        const hint = t("try_again_hint", "Tente novamente em alguns instantes.");
        toast.error(t(failed[0], { filename, defaultValue: failed[1] }), { description: (describesError ? event.errorMessage : null) ?? hint });
      };
    const map: HandlerMap = Object.fromEntries(JOB_TOASTS.map((job) => [job.event, handlerOf(job)]));
    return withDottedNames(map);
  }, [t, queryClient]);
  useEnterpriseChannel(enterpriseId, handlers);
}
