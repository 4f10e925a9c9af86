// The enterprise calls of the API server. An enterprise named in the page address goes
// into a request path only when it is a uuid; anything else is answered as not found
// without asking the server.

import { AxiosError, AxiosHeaders } from "axios";
import type { Enterprise } from "./enterpriseContext";
import { apiClient } from "../http/clients";
import { apiPath } from "../http/apiPath";
import { isUuid } from "../uuid";

export type ReportSource = "route" | "visible" | "pagehide";

function notFound(): AxiosError {
  const headers = new AxiosHeaders();
  return new AxiosError("Enterprise not found", "ERR_BAD_REQUEST", undefined, undefined, {
    status: 404,
    statusText: "Not Found",
    data: {},
    headers,
    config: { headers },
  });
}

function readEnterprise(answer: unknown): Enterprise | null {
  const enterprise = (answer as { enterprise?: unknown } | null)?.enterprise;
  if (typeof enterprise !== "object" || enterprise === null) return null;
  const { uuid } = enterprise as { uuid?: unknown };
  return typeof uuid === "string" && uuid ? (enterprise as Enterprise) : null;
}

export interface EnterpriseLoadOptions {
  /** Adds `_t` = now, so no cache answers. */
  fresh?: boolean;
  /** Sends the enterprise itself as the request's scope. */
  asScope?: boolean;
}

/** GET /enterprise/{uuid}/uuid: the answer's enterprise, or null when it has none. */
export async function fetchEnterprise(uuid: string, options: EnterpriseLoadOptions = {}): Promise<Enterprise | null> {
  if (!isUuid(uuid)) throw notFound();
  const { data } = await apiClient.get(apiPath`/enterprise/${uuid}/uuid`, {
    params: options.fresh ? { _t: Date.now() } : undefined,
    headers: options.asScope ? { "X-Enterprise-Id": uuid } : undefined,
  });
  return readEnterprise(data);
}

/** The same, with an answer without an enterprise counted as a 404. */
export async function loadEnterprise(uuid: string): Promise<Enterprise> {
  const enterprise = await fetchEnterprise(uuid, { fresh: true });
  if (!enterprise) throw notFound();
  return enterprise;
}

export async function switchEnterprise(enterpriseId: number): Promise<void> {
  await apiClient.post("/users/switch-enterprise", { enterprise_id: enterpriseId });
}

export async function reportLastEnterprise(uuid: string, source: ReportSource): Promise<void> {
  await apiClient.post("/users/last-enterprise", { enterprise_uuid: uuid, source });
}

/** GET /users/last-enterprise?enterprise_uuid=…: rejects with 404 when the user is no member. */
export async function checkEnterpriseAccess(uuid: string): Promise<void> {
  await apiClient.get("/users/last-enterprise", { params: { enterprise_uuid: uuid } });
}

export async function fetchLastEnterpriseAnswer(): Promise<unknown> {
  return (await apiClient.get("/users/last-enterprise")).data;
}

export async function fetchVerifyCurrents(): Promise<unknown> {
  return (await apiClient.get("/users/verify-currents")).data;
}
