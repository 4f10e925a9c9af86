import { QueryClient } from "@tanstack/react-query";
import { HttpResponse } from "msw";
import { describe, expect, it } from "vitest";
import { answerApi } from "../test/apiAnswers";
import { fetchSpreadsheetJobs, readSpreadsheetJobEvent, refreshJobsOnEvent, spreadsheetJobsKey, startEnvironmentExport } from "./spreadsheetJobs";

describe("spreadsheet job events", () => {
  it.each([
    [{ status: "done", filename: "a.csv" }, { status: "done", filename: "a.csv", errorMessage: null }],
    [{ status: "failed", error_message: "Coluna inválida" }, { status: "failed", filename: null, errorMessage: "Coluna inválida" }],
    [{ status: "processing", filename: "a.csv" }, null],
    [{}, null],
  ])("reads %j", (data, expected) => {
    expect(readSpreadsheetJobEvent(data)).toEqual(expected);
  });

  it.each([
    ["imports", { status: "done" }, [true, false]],
    ["exports", { status: "failed" }, [false, true]],
    ["exports", { status: "queued" }, [false, false]],
  ] as const)("an %s event %j refreshes only its list", (kind, data, [imports, exports]) => {
    const queryClient = new QueryClient();
    queryClient.setQueryData(spreadsheetJobsKey("imports", 3), []);
    queryClient.setQueryData(spreadsheetJobsKey("exports", 3), []);
    refreshJobsOnEvent(queryClient, kind, data);
    const stale = (key: readonly unknown[]) => queryClient.getQueryState(key)?.isInvalidated;
    expect([stale(spreadsheetJobsKey("imports", 3)), stale(spreadsheetJobsKey("exports", 3))]).toEqual([imports, exports]);
  });
});

describe("spreadsheet job requests", () => {
  it("lists the jobs and starts a CSV export of the environment's basic and custom fields", async () => {
    const calls = answerApi({
      "GET /spreadsheet/imports": () => HttpResponse.json({ data: [{ id: 1 }] }),
      "GET /spreadsheet/exports": () => HttpResponse.json({}),
      "POST /spreadsheet/exports": () => HttpResponse.json({ data: { id: 2 } }, { status: 201 }),
    });
    expect(await fetchSpreadsheetJobs("imports")).toEqual([{ id: 1 }]);
    expect(await fetchSpreadsheetJobs("exports")).toEqual([]);
    await startEnvironmentExport(12);
    expect(calls[2].body).toEqual({ environment_id: 12, format: "csv", fields: "basic_custom" });
  });
});
