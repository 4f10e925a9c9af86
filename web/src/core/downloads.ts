// Downloads and file picking. In a browser both are the browser's; inside the desktop
// shell the page writes downloads into the download folder itself (never over an existing
// file) and picks files through the native open dialog.

import i18next from "i18next";
import { createRef, type ChangeEvent, type RefObject } from "react";
import { openAppStore } from "./appStore";
import { toast } from "../kit/toast";
import { isDesktopShell } from "./shell/bridge";
import { showOpenDialog } from "./shell/dialog";
import { fileExists, readFile, writeFile } from "./shell/fs";
import { openWithSystem } from "./shell/opener";
import { dirname, downloadDirectory, joinPath } from "./shell/path";
import { revealInFileManager } from "./shell/programCommands";

const DOWNLOAD_FOLDER_KEY = "download_folder";
/** Copies "name (1)" to "name (999)" are tried after the name itself. */
const MAX_COPY_NUMBER = 999;

export interface DownloadResult {
  /** The written file inside the shell; null in a browser. */
  path: string | null;
}

function text(key: string, fallback: string, values: Record<string, string> = {}): string {
  if (i18next.isInitialized) return i18next.t(key, { defaultValue: fallback, ...values });
  return Object.entries(values).reduce((result, [name, value]) => result.replaceAll(`{{${name}}}`, value), fallback);
}

// ---- download folder ----

/** The chosen download folder, else the system's Downloads folder. */
export async function getDownloadFolder(): Promise<string> {
  const store = await openAppStore();
  const folder = await store.get<string>(DOWNLOAD_FOLDER_KEY);
  return typeof folder === "string" && folder !== "" ? folder : downloadDirectory();
}

export async function setDownloadFolder(folder: string): Promise<void> {
  const store = await openAppStore();
  await store.set(DOWNLOAD_FOLDER_KEY, folder);
  await store.save();
}

// ---- unique file names ----

/** The name, then "base (1).ext" to "base (999).ext"; a leading dot belongs to the base. */
export function candidateNames(name: string): string[] {
  const dot = name.lastIndexOf(".");
  const [base, extension] = dot > 0 ? [name.slice(0, dot), name.slice(dot)] : [name, ""];
  const copies = Array.from({ length: MAX_COPY_NUMBER }, (_, index) => `${base} (${index + 1})${extension}`);
  return [name, ...copies];
}

function safeFileName(name: string): string {
  return name.replace(/[/\\]/g, "_");
}

// Paths that downloads of this page are writing now: two downloads of one name started
// together must not pick the same free name.
const reservedPaths = new Set<string>();

/** Writes the bytes under the first free name in the folder; never replaces a file. */
async function writeUnderFreeName(folder: string, name: string, bytes: Uint8Array): Promise<string> {
  for (const candidate of candidateNames(name)) {
    const path = await joinPath(folder, candidate);
    if (reservedPaths.has(path)) continue;
    reservedPaths.add(path);
    try {
      if (await fileExists(path)) continue;
      try {
        await writeFile(path, bytes, { createNew: true });
        return path;
      } catch (error) {
        // Made by another program since the test: try the next name.
        if (await fileExists(path).catch(() => false)) continue;
        console.error("[downloadFileDesktop] cannot write", { path, folder }, error);
        throw error;
      }
    } finally {
      reservedPaths.delete(path);
    }
  }
  throw new Error(`every name for ${name} is taken in ${folder}`);
}

// ---- downloads ----

async function fetchOk(address: string): Promise<Response> {
  const response = await fetch(address);
  if (!response.ok) throw new Error(`HTTP error! status: ${response.status}`);
  return response;
}

async function downloadInShell(address: string, name: string): Promise<DownloadResult> {
  const bytes = new Uint8Array(await (await fetchOk(address)).arrayBuffer());
  const folder = await getDownloadFolder();
  return { path: await writeUnderFreeName(folder, safeFileName(name), bytes) };
}

function clickLink(href: string, name: string, attributes: Record<string, string> = {}): void {
  const link = document.createElement("a");
  link.href = href;
  link.download = name;
  for (const [attribute, value] of Object.entries(attributes)) link.setAttribute(attribute, value);
  document.body.appendChild(link);
  link.click();
  link.remove();
}

async function downloadInBrowser(address: string, name: string): Promise<DownloadResult> {
  try {
    const blob = await (await fetchOk(address)).blob();
    const objectAddress = URL.createObjectURL(blob);
    try {
      clickLink(objectAddress, name);
    } finally {
      URL.revokeObjectURL(objectAddress);
    }
    return { path: null };
  } catch (error) {
    console.error("Download failed, falling back to opening in a new tab:", error);
    clickLink(address, name, { target: "_blank", rel: "noreferrer" });
    throw error;
  }
}

/** Downloads the address as a file of that name; rejects on failure. */
export function downloadFile(address: string, name: string): Promise<DownloadResult> {
  return isDesktopShell() ? downloadInShell(address, name) : downloadInBrowser(address, name);
}

async function showInFolder(path: string): Promise<void> {
  try {
    if (await revealInFileManager(path)) return;
  } catch (error) {
    console.error("[downloadWithToast] reveal_in_file_manager failed for", path, error);
  }
  let folder = path;
  try {
    folder = await dirname(path);
    await openWithSystem(folder);
  } catch (error) {
    console.error("[downloadWithToast] cannot open the folder", folder, error);
  }
}

/** Shows a loading toast for the download, then its outcome; returns the promise itself. */
export function withDownloadToast(download: Promise<DownloadResult>, label?: string): Promise<DownloadResult> {
  const shown = label?.trim() || text("chat_page.download.default_name", "arquivo");
  const values = { label: shown };
  const id = toast.loading(text("chat_page.download.loading", "Baixando {{label}}…", values));
  const success = text("chat_page.download.success", "Download de {{label}} concluído", values);
  download.then(
    ({ path }) => {
      if (path && isDesktopShell()) {
        const action = { label: text("chat_page.download.open_folder", "Abrir pasta"), onClick: () => void showInFolder(path) };
        toast.success(success, { id, action });
      } else {
        toast.success(success, { id });
      }
    },
    () => toast.error(text("chat_page.download.error", "Erro ao baixar {{label}}", values), { id }),
  );
  return download;
}

export function downloadWithToast(address: string, name?: string): Promise<DownloadResult> {
  return withDownloadToast(downloadFile(address, name ?? ""), name);
}

// ---- file picking ----

const ACCEPT_GROUPS: Record<string, string[]> = {
  "image/*": ["png", "jpg", "jpeg", "gif", "webp", "svg", "bmp"],
  "video/*": ["mp4", "mov", "webm", "avi", "mkv"],
  "audio/*": ["mp3", "wav", "ogg", "m4a"],
};

const ACCEPT_TYPES: Record<string, string> = {
  "image/jpeg": "jpeg",
  "image/jpg": "jpg",
  "image/png": "png",
  "image/webp": "webp",
  "image/svg": "svg",
  "image/svg+xml": "svg",
  "application/pdf": "pdf",
};

const CONTENT_TYPES: Record<string, string> = {
  png: "image/png",
  jpg: "image/jpeg",
  jpeg: "image/jpeg",
  gif: "image/gif",
  webp: "image/webp",
  svg: "image/svg+xml",
  bmp: "image/bmp",
  mp4: "video/mp4",
  mov: "video/quicktime",
  webm: "video/webm",
  pdf: "application/pdf",
  csv: "text/csv",
  txt: "text/plain",
  doc: "application/msword",
  docx: "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
  xls: "application/vnd.ms-excel",
  xlsx: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
  ppt: "application/vnd.ms-powerpoint",
  pptx: "application/vnd.openxmlformats-officedocument.presentationml.presentation",
  zip: "application/zip",
};

function extensionsOfPart(part: string): string[] {
  if (part in ACCEPT_GROUPS) return ACCEPT_GROUPS[part];
  if (part.startsWith(".")) return [part.slice(1)];
  if (part in ACCEPT_TYPES) return [ACCEPT_TYPES[part]];
  const subtype = part.includes("/") ? part.slice(part.indexOf("/") + 1) : "";
  return subtype && subtype !== "*" ? [subtype] : [];
}

/** The file extensions an input's accept text allows, each once, in order. */
export function acceptedExtensions(accept: string): string[] {
  const parts = accept
    .split(",")
    .map((part) => part.trim().toLowerCase())
    .filter(Boolean);
  return [...new Set(parts.flatMap(extensionsOfPart))];
}

/** The content type for a file name, by its extension. */
export function contentTypeOf(name: string): string {
  const dot = name.lastIndexOf(".");
  const extension = dot >= 0 ? name.slice(dot + 1).toLowerCase() : "";
  return CONTENT_TYPES[extension] ?? "application/octet-stream";
}

function lastPathComponent(path: string): string {
  return path.split(/[/\\]/).pop() ?? path;
}

async function readPickedFile(path: string): Promise<File> {
  const name = lastPathComponent(path);
  try {
    const bytes = await readFile(path);
    return new File([bytes as Uint8Array<ArrayBuffer>], name, { type: contentTypeOf(name) });
  } catch (error) {
    console.error("[pickFiles] cannot read", path, error);
    toast.error(text("file_picker.read_error", "Não foi possível ler o arquivo {{name}}", { name }));
    throw error;
  }
}

export interface PickFilesOptions {
  inputRef?: RefObject<HTMLInputElement | null>;
  multiple?: boolean;
}

export interface FilePicker {
  /** For the hidden file input the caller renders (used in a browser). */
  inputRef: RefObject<HTMLInputElement | null>;
  trigger: () => void;
  onInputChange: (event: ChangeEvent<HTMLInputElement>) => void;
}

async function pickInShell(accept: string, multiple: boolean, onFiles: (files: File[]) => void): Promise<void> {
  const extensions = acceptedExtensions(accept);
  const paths = await showOpenDialog({
    multiple,
    ...(extensions.length > 0 ? { filters: [{ name: "Arquivos", extensions }] } : {}),
  });
  if (!paths) return;
  const files = await Promise.all(paths.map(readPickedFile));
  if (files.length > 0) onFiles(files);
}

export function pickFiles(accept: string, onFiles: (files: File[]) => void, options: PickFilesOptions = {}): FilePicker {
  const inputRef = options.inputRef ?? createRef<HTMLInputElement>();
  const multiple = options.multiple ?? false;
  return {
    inputRef,
    trigger() {
      if (isDesktopShell()) {
        pickInShell(accept, multiple, onFiles).catch(() => undefined);
      } else {
        inputRef.current?.click();
      }
    },
    onInputChange(event) {
      const files = Array.from(event.target.files ?? []);
      event.target.value = "";
      if (files.length > 0) onFiles(files);
    },
  };
}
