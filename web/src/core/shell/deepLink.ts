// The deep-link plug-in: links of the application's scheme handed to the client.

import { invoke, listen, type Unlisten } from "./bridge";

/** The links the client was started with (also after a reload); null when there were none. */
export function getCurrentDeepLinks(): Promise<string[] | null> {
  return invoke<string[] | null>("plugin:deep-link|get_current");
}

/** Links the operating system hands to the running client. */
export function onDeepLinks(handler: (links: string[]) => void): Unlisten {
  return listen<string[]>("deep-link://new-url", handler);
}
