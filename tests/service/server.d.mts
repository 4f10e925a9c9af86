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
  /** `members`: the ids of the users who belong to the enterprise or environment. */
  enterprises?: Array<{ id: number; uuid: string; name: string; members?: number[]; [field: string]: unknown }>;
  environments?: Array<{ id: number; uuid: string; name: string; enterprise_id: number; members?: number[]; [field: string]: unknown }>;
  /**
   * Desktop releases with their `assets`, or the short form: platform target ("linux-x86_64") →
   * one published release.
   */
  releases?:
    | Array<{ id: number; version: string; status: "draft" | "published" | "archived"; assets?: unknown[]; [field: string]: unknown }>
    | Record<string, { version: string; is_critical: boolean; download_url?: string; [field: string]: unknown }>;
  /** The admin console's accounts, apart from `users`. */
  staff?: Array<{ id: number; name: string; email: string; password: string }>;
  /** The console dashboard's figures; see routes/adminDashboard.mjs. */
  dashboard?: { days?: Array<{ date: string; [figure: string]: unknown }>; plans?: unknown[]; numbers?: unknown[] };
}

export interface ServiceState {
  requests: RecordedRequest[];
  /** Bearer token → user id of the users' sessions. */
  tokens: Map<string, number>;
  [part: string]: unknown;
}

export interface RealtimeEvent {
  channels: string[];
  name: string;
  /** An object, or its JSON text. */
  data?: unknown;
  /** The connection left out, as the sender of the change. */
  socketId?: string | null;
}

/** The Pusher-protocol realtime server on the service's port, under /app/<key>. */
export interface RealtimeServer {
  readonly app: { readonly key: string; readonly secret: string };
  /** Answers the number of messages sent. */
  publish(event: RealtimeEvent): number;
  channelsInfo(): Record<string, { subscription_count: number; user_count?: number }>;
  /** Cuts every connection; answers how many there were. */
  dropConnections(): number;
}

/** A PUT that reached the object storage; `status` null while it runs. */
export interface StoragePut {
  path: string;
  uploadId: string | null;
  partNumber: number | null;
  status: number | "cut" | "stalled" | null;
}

export interface StorageSwitches {
  listParts: boolean;
  multipart: boolean;
  serverSideParts: boolean;
  partSize: number | null;
  rejectNextPuts: number;
  exposeEtag: boolean;
  stallAfterParts: number | null;
  cutNextPut: boolean;
}

/** The object-storage emulator on its own port (lib/objectStorage.mjs). */
export interface ObjectStorage {
  readonly origin: string;
  /** Where the API port serves the stored objects: `${servedAt}/<path>`. */
  readonly servedAt: string;
  switches: StorageSwitches;
  readonly puts: StoragePut[];
  setSwitches(changes: Partial<StorageSwitches>): StorageSwitches;
  objectSize(path: string): number | null;
  readObject(path: string): Promise<Buffer | null>;
}

export interface RunningService {
  state: ServiceState;
  realtime: RealtimeServer;
  apiPort: number;
  apiUrl: string;
  pagePort: number | null;
  pageUrl: string | null;
  storage: ObjectStorage;
  storageUrl: string;
  close(): Promise<void>;
}

export interface ServiceOptions {
  port?: number;
  fixtures?: Array<string | Fixture>;
  staticDir?: string;
  staticPort?: number;
  storagePort?: number;
  /** Adds the demonstration environment of `make run` after the fixtures. */
  demo?: boolean;
  /** The mark the page names the service's port by; it is served with the port put in. */
  pagePortMark?: string;
}

export function startService(options?: ServiceOptions): Promise<RunningService>;
