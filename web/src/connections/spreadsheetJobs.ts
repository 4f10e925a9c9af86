// Spreadsheet imports and exports of an enterprise: the job lists, their realtime events
// and the environment export.

import { useQuery, type QueryClient } from "@tanstack/react-query";
import { apiClient } from "../core/http/clients";
import type { EventData } from "../core/realtime/channelRegistry";

export const SPREADSHEET_IMPORT_UPDATED = "spreadsheet.import.updated";
export const SPREADSHEET_EXPORT_UPDATED = "spreadsheet.export.updated";

export type SpreadsheetJobKind = "imports" | "exports";

export interface SpreadsheetJobEvent {
  status: "done" | "failed";
  filename: string | null;
  errorMessage: string | null;
}

const text = (value: unknown): string | null => (typeof value === "string" && value !== "" ? value : null);

/** The event of a finished or failed job; any other status is no event. */
export function readSpreadsheetJobEvent(data: EventData): SpreadsheetJobEvent | null {
  if (data.status !== "done" && data.status !== "failed") return null;
  return { status: data.status, filename: text(data.filename), errorMessage: text(data.error_message) };
}

export const spreadsheetJobsKey = (kind: SpreadsheetJobKind, enterpriseId: unknown) => [`spreadsheet-${kind}`, enterpriseId] as const;

export async function fetchSpreadsheetJobs(kind: SpreadsheetJobKind): Promise<unknown[]> {
  const { data } = await apiClient.get<{ data?: unknown }>(`/spreadsheet/${kind}`);
  return Array.isArray(data?.data) ? data.data : [];
}

export function useSpreadsheetJobs(kind: SpreadsheetJobKind, enterpriseId: number | null | undefined) {
  return useQuery({ queryKey: spreadsheetJobsKey(kind, enterpriseId), queryFn: () => fetchSpreadsheetJobs(kind), enabled: Boolean(enterpriseId) });
}

/** Refreshes the job list an event names, when the event reads as one. */
export function refreshJobsOnEvent(queryClient: QueryClient, kind: SpreadsheetJobKind, data: EventData): void {
  if (readSpreadsheetJobEvent(data)) void queryClient.invalidateQueries({ queryKey: [`spreadsheet-${kind}`] });
}

export interface EnvironmentExport {
  environment_id: number;
  format: "csv";
  fields: "basic_custom";
}

export async function startEnvironmentExport(environmentId: number): Promise<unknown> {
  const body: EnvironmentExport = { environment_id: environmentId, format: "csv", fields: "basic_custom" };
  return (await apiClient.post("/spreadsheet/exports", body)).data;
}
