// Error reporting for failed requests, failed queries and mutations, and render errors.
// A failed request is reported once by the HTTP client; the query cache skips it.

import { isAxiosError } from "axios";
import { withReportingScope } from "./errorReportingScope";

const REPORTED = Symbol.for("oxel.error-reported");

type Markable = Record<symbol, unknown>;

function isObject(value: unknown): value is object {
  return typeof value === "object" && value !== null;
}

function isReported(error: unknown): boolean {
  return isObject(error) && (error as Markable)[REPORTED] === true;
}

function markReported(error: unknown): void {
  if (isObject(error)) (error as Markable)[REPORTED] = true;
}

/** The normalised `{status, message, error}` object that service functions throw. */
function isNormalisedServiceError(error: unknown): boolean {
  return isObject(error) && !(error instanceof Error) && ("status" in error || "message" in error || "error" in error);
}

function http(error: unknown): void {
  if (isReported(error)) return;
  markReported(error);

  const config = isAxiosError(error) ? error.config : undefined;
  const response = isAxiosError(error) ? error.response : undefined;
  const method = config?.method ? config.method.toUpperCase() : "UNKNOWN";
  const url = config?.url ?? "unknown";
  const status = response ? String(response.status) : undefined;

  withReportingScope((scope) => {
    scope.setTag("source", "http-client.interceptor");
    scope.setTag("http.method", method);
    scope.setTag("http.url", url);
    if (response && status !== undefined) {
      scope.setTag("http.status", status);
      scope.setContext("response", {
        status: response.status,
        statusText: response.statusText,
        data: response.data as unknown,
      });
    }
    scope.setFingerprint(["http-client", method, url, status ?? "network-error"]);
    scope.captureException(error);
  });
}

function query(error: unknown, kind: "query" | "mutation", key?: readonly unknown[]): void {
  if (isAxiosError(error) && isReported(error)) return;
  if (isNormalisedServiceError(error)) return;

  withReportingScope((scope) => {
    scope.setTag("source", `query-cache.${kind}`);
    if (key !== undefined) scope.setTag(`${kind}.key`, JSON.stringify(key));
    scope.captureException(error);
  });
}

function render(error: unknown, boundary: string, componentStack?: string | null): void {
  withReportingScope((scope) => {
    scope.setTag("boundary", boundary);
    if (componentStack) scope.setExtra("componentStack", componentStack);
    scope.captureException(error);
  });
}

export const reportError = { http, query, render };
