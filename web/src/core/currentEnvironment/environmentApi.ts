import { apiClient } from "../http/clients";
import { apiPath } from "../http/apiPath";
import { environmentFromAnswer, type Environment } from "./environment";

/** GET /environment/{uuid}/uuid: the environment with its breadcrumb, or null when the answer fails normalisation. */
export async function fetchEnvironment(uuid: string): Promise<Environment | null> {
  const { data } = await apiClient.get(apiPath`/environment/${uuid}/uuid`, { params: { _t: Date.now() } });
  return environmentFromAnswer(data);
}
