import { apiClient } from "../http/clients";
import { apiPath } from "../http/apiPath";

const recordOf = (value: unknown): Record<string, unknown> | null =>
  typeof value === "object" && value !== null ? (value as Record<string, unknown>) : null;

/** The environment record of an answer, which comes in several shapes. */
function environmentOf(answer: unknown): unknown {
  if (Array.isArray(answer)) return answer[0];
  const record = recordOf(answer);
  if (!record) return null;
  if ("environment" in record) {
    const inner = record.environment;
    if (Array.isArray(inner)) return inner[0];
    const innerRecord = recordOf(inner);
    if (!innerRecord) return null;
    if ("0" in innerRecord) return innerRecord[0];
    if ("environment" in innerRecord) return innerRecord.environment;
    return "id" in innerRecord ? innerRecord : null;
  }
  return record[0] ?? null;
}

/** GET /environment/{uuid}/uuid: the raw environment record with its breadcrumb, not yet normalised. */
export async function fetchEnvironment(uuid: string): Promise<unknown> {
  const { data } = await apiClient.get(apiPath`/environment/${uuid}/uuid`, { params: { _t: Date.now() } });
  const environment = recordOf(environmentOf(data));
  if (!environment) return null;
  const breadcrumb = recordOf(data)?.breadcrumb ?? recordOf(recordOf(data)?.environment)?.breadcrumb ?? environment.breadcrumb;
  return breadcrumb === undefined ? environment : { ...environment, breadcrumb };
}
