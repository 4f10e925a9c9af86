// Path helpers of the shell; none of them touches the file system.

import { invoke } from "./bridge";

const DOWNLOAD_DIRECTORY = 7;

/** The user's Downloads folder. */
export function downloadDirectory(): Promise<string> {
  return invoke<string>("plugin:path|resolve_directory", { directory: DOWNLOAD_DIRECTORY });
}

/** The parts joined with "/" and normalized. */
export function joinPath(...paths: string[]): Promise<string> {
  return invoke<string>("plugin:path|join", { paths });
}

/** The parent folder; "." for a single name. */
export function dirname(path: string): Promise<string> {
  return invoke<string>("plugin:path|dirname", { path });
}
