import { AxiosError } from "axios";
import { afterEach, describe, expect, it } from "vitest";
import { setReportSink, type ErrorReport } from "./errorReportingScope";
import { queryClient } from "./query/queryClient";
import { reportError } from "./reportError";

function collectReports(): ErrorReport[] {
  const reports: ErrorReport[] = [];
  setReportSink((report) => reports.push(report));
  return reports;
}

afterEach(() => {
  setReportSink(null);
  queryClient.clear();
});

describe("reportError", () => {
  it("reports the same request error once, and the query cache does not report it again", () => {
    const reports = collectReports();
    const error = new AxiosError("Request failed", "ERR_BAD_RESPONSE");
    reportError.http(error);
    reportError.http(error);
    reportError.query(error, "query", ["environments", 3]);
    expect(reports).toHaveLength(1);
    expect(reports[0]?.fingerprint).toEqual(["http-client", "UNKNOWN", "unknown", "network-error"]);
  });

  it.each([
    ["the normalised service error", { status: 422, message: "inválido", error: "x" }, 0],
    ["an object with only an error field", { error: "x" }, 0],
    ["an Error instance", new Error("broken"), 1],
    ["an HTTP error not yet reported", new AxiosError("no answer"), 1],
  ])("query entry point with %s", (_case, error, expected) => {
    const reports = collectReports();
    reportError.query(error, "mutation", ["create-card"]);
    expect(reports).toHaveLength(expected);
  });

  it("tags failed queries and mutations of the query cache with their keys", async () => {
    const reports = collectReports();
    await queryClient
      .fetchQuery({ queryKey: ["environments", 3], queryFn: () => Promise.reject(new Error("down")), retry: false })
      .catch(() => undefined);
    await queryClient
      .getMutationCache()
      .build(queryClient, { mutationKey: ["create-card"], mutationFn: () => Promise.reject(new Error("refused")) })
      .execute(undefined)
      .catch(() => undefined);

    expect(reports.map((report) => report.tags)).toEqual([
      { source: "query-cache.query", "query.key": '["environments",3]' },
      { source: "query-cache.mutation", "mutation.key": '["create-card"]' },
    ]);
  });

  it("reports a render error with its boundary and component stack", () => {
    const reports = collectReports();
    reportError.render(new Error("chunk"), "lazy-offline", "\n    at Page");
    expect(reports[0]).toMatchObject({ tags: { boundary: "lazy-offline" }, extra: { componentStack: "\n    at Page" } });
  });
});
