// Failures of the local database. The offline store carries on without the failed read
// or write, but never silently: every failure goes to the error reporter and to the
// page's listeners, which decide what to tell the user.

import { withReportingScope } from "../core/errorReportingScope";

/** "full": the device refused to store more; "refused": the database cannot be opened or used at all. */
export type StoreFailureKind = "full" | "refused" | "failed";

export interface StoreFailure {
  kind: StoreFailureKind;
  /** What the store was doing, such as "enqueueAction" or "mirrorRows:cards". */
  operation: string;
  error: unknown;
}

type Listener = (failure: StoreFailure) => void;

const REFUSED_NAMES = new Set([
  "OpenFailedError",
  "MissingAPIError",
  "DatabaseClosedError",
  "InvalidStateError",
  "SecurityError",
  "VersionError",
  "UpgradeError",
]);

const listeners = new Set<Listener>();
const reported = new Set<string>();
let latest: StoreFailure | null = null;

function errorName(error: unknown): string | undefined {
  if (typeof error !== "object" || error === null || !("name" in error)) return undefined;
  return typeof error.name === "string" ? error.name : undefined;
}

/** The database wrapper wraps the platform's error; both are looked at. */
function namesOf(error: unknown): string[] {
  const inner = typeof error === "object" && error !== null && "inner" in error ? error.inner : undefined;
  return [errorName(error), errorName(inner)].filter((name): name is string => name !== undefined);
}

export function classifyStoreError(error: unknown): StoreFailureKind {
  const names = namesOf(error);
  if (names.includes("QuotaExceededError")) return "full";
  if (names.some((name) => REFUSED_NAMES.has(name))) return "refused";
  return "failed";
}

/** Reports a failure once per kind and operation to the error reporter, and every time to the listeners. */
export function reportStoreFailure(operation: string, error: unknown): void {
  const failure: StoreFailure = { kind: classifyStoreError(error), operation, error };
  latest = failure;

  const key = `${failure.kind}:${operation}`;
  if (!reported.has(key)) {
    reported.add(key);
    withReportingScope((scope) => {
      scope.setTag("source", "offline-store");
      scope.setTag("offline.operation", operation);
      scope.setTag("offline.failure", failure.kind);
      scope.setFingerprint(["offline-store", failure.kind, operation]);
      scope.captureException(error);
    });
  }

  for (const listener of listeners) {
    try {
      listener(failure);
    } catch {
      // a listener's own fault must not break the store
    }
  }
}

export function onStoreFailure(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** The most recent failure of this page, for a notice mounted after it happened. */
export function lastStoreFailure(): StoreFailure | null {
  return latest;
}
