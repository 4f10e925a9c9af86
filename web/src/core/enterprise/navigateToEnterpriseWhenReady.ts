import type { NavigateOptions } from "../navigation";
import { fetchEnterprise } from "./enterpriseApi";

const ATTEMPTS = 5;
const RETRY_DELAY_MS = 700;

type Navigate = (route: string, options?: NavigateOptions) => void;

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** Enters a freshly created enterprise once the server serves it (5 tries, 700 ms apart); enters it anyway after the last. */
export async function navigateToEnterpriseWhenReady(navigate: Navigate, uuid: string): Promise<void> {
  for (let attempt = 1; attempt <= ATTEMPTS; attempt += 1) {
    try {
      const enterprise = await fetchEnterprise(uuid);
      if (enterprise?.uuid) break;
    } catch {
      // not there yet
    }
    if (attempt < ATTEMPTS) await wait(RETRY_DELAY_MS);
  }
  navigate(`/c/${uuid}`, { replace: true });
}
