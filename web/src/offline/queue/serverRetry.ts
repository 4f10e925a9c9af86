import { isServerError } from "./actionErrors";

/** Pauses before the second and the third attempt after a server error. */
export const SERVER_RETRY_DELAYS_MS = [400, 900] as const;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** Calls again after a server error (status 500 or more), at most twice; any other error ends the attempts. */
export async function withServerRetry<T>(call: () => Promise<T>): Promise<T> {
  for (const delay of SERVER_RETRY_DELAYS_MS) {
    try {
      return await call();
    } catch (error) {
      if (!isServerError(error)) throw error;
    }
    await sleep(delay);
  }
  return call();
}
