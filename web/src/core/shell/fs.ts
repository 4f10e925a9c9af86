// File access inside the home directory. Bytes travel as Base64 text.

import { invoke } from "./bridge";

const CHUNK = 0x8000;

function toBase64(bytes: Uint8Array): string {
  let binary = "";
  for (let start = 0; start < bytes.length; start += CHUNK) {
    binary += String.fromCharCode(...bytes.subarray(start, start + CHUNK));
  }
  return btoa(binary);
}

function fromBase64(text: string): Uint8Array {
  return Uint8Array.from(atob(text), (character) => character.charCodeAt(0));
}

export async function readFile(path: string): Promise<Uint8Array> {
  return fromBase64(await invoke<string>("plugin:fs|read_file", { path }));
}

export interface WriteFileOptions {
  /** Refuse to replace an existing file. */
  createNew?: boolean;
}

/** Writes the bytes, replacing the file's contents (or making the file). */
export async function writeFile(path: string, bytes: Uint8Array, options: WriteFileOptions = {}): Promise<void> {
  await invoke("plugin:fs|write_file", { path, data: toBase64(bytes), options });
}

export function fileExists(path: string): Promise<boolean> {
  return invoke<boolean>("plugin:fs|exists", { path });
}
