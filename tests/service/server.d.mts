// Types of the stand-in for the TypeScript tests that start it in-process.

export interface RecordedRequest {
  server: "api" | "billing";
  method: string;
  /** Path below the server's mount ("/auth/me"). */
  path: string;
  query: Record<string, string>;
  /** Header names in lower case. */
  headers: Record<string, string | string[] | undefined>;
  body: unknown;
}

export interface Fixture {
  users?: Array<{ id: number; email?: string; password?: string; [field: string]: unknown }>;
  tokens?: Record<string, number>;
}

export interface ServiceState {
  requests: RecordedRequest[];
  [part: string]: unknown;
}

export interface RunningService {
  state: ServiceState;
  apiPort: number;
  apiUrl: string;
  pagePort: number | null;
  pageUrl: string | null;
  close(): Promise<void>;
}

export interface ServiceOptions {
  port?: number;
  fixtures?: Array<string | Fixture>;
  staticDir?: string;
  staticPort?: number;
}

export function startService(options?: ServiceOptions): Promise<RunningService>;
