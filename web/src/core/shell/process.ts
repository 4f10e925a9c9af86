// The client's own process.

import { invoke } from "./bridge";

/** Ends the client (stores saved, window state written) and starts it again; never answers. */
export async function restartClient(): Promise<void> {
  await invoke("plugin:process|restart");
}
