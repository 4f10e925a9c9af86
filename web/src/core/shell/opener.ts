// The system opener: the desktop's default application for an address.

import { invoke } from "./bridge";

/** Opens the address with the desktop's default application for it. */
export async function openWithSystem(address: string): Promise<void> {
  await invoke("plugin:shell|open", { path: address });
}
