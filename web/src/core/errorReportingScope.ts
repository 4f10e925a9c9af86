// The page's error-reporting facility: each capture runs in a fresh scope that carries
// tags, contexts, extra data and a grouping fingerprint. No destination is configured;
// a sink can be attached (tests do) to see what would be sent.

export interface ErrorReport {
  error: unknown;
  tags: Record<string, string>;
  contexts: Record<string, Record<string, unknown>>;
  extra: Record<string, unknown>;
  fingerprint: string[];
}

export type ReportSink = (report: ErrorReport) => void;

const noSink: ReportSink = () => undefined;
let sink: ReportSink = noSink;

export function setReportSink(next: ReportSink | null): void {
  sink = next ?? noSink;
}

export class ReportingScope {
  private readonly tags: Record<string, string> = {};
  private readonly contexts: Record<string, Record<string, unknown>> = {};
  private readonly extra: Record<string, unknown> = {};
  private fingerprint: string[] = [];

  setTag(name: string, value: string): void {
    this.tags[name] = value;
  }

  setContext(name: string, value: Record<string, unknown>): void {
    this.contexts[name] = value;
  }

  setExtra(name: string, value: unknown): void {
    this.extra[name] = value;
  }

  setFingerprint(parts: string[]): void {
    this.fingerprint = [...parts];
  }

  captureException(error: unknown): void {
    sink({
      error,
      tags: { ...this.tags },
      contexts: { ...this.contexts },
      extra: { ...this.extra },
      fingerprint: [...this.fingerprint],
    });
  }
}

export function withReportingScope(fill: (scope: ReportingScope) => void): void {
  fill(new ReportingScope());
}
