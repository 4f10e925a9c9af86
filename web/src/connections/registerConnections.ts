// The spreadsheet job events on the enterprise's channel refresh the job lists.

import { registerChannelHandlers } from "../core/realtime/channelRegistry";
import { refreshJobsOnEvent, SPREADSHEET_EXPORT_UPDATED, SPREADSHEET_IMPORT_UPDATED } from "./spreadsheetJobs";

export function registerConnections(): void {
  registerChannelHandlers("enterprise", ({ queryClient }) => ({
    [SPREADSHEET_IMPORT_UPDATED]: (data) => refreshJobsOnEvent(queryClient, "imports", data),
    [SPREADSHEET_EXPORT_UPDATED]: (data) => refreshJobsOnEvent(queryClient, "exports", data),
  }));
}
