// Global set-up of the browser tests: the local stand-in service on the port the config
// chose (the browser tests' API address points there), with the default fixtures.

import { startService } from "../../../tests/service/server.mjs";

export default async function startStandIn(): Promise<() => Promise<void>> {
  const service = await startService({ port: Number(process.env.OXEL_BROWSER_STANDIN_PORT) });
  return () => service.close();
}
