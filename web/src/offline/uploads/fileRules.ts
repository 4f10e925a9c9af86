// The file rules every upload shares: the limit and thresholds, blocked extensions, the
// type guess and the size format.

export const MIB = 1024 * 1024;
/** The absolute ceiling of a file; a caller may give a smaller limit. */
export const UPLOAD_LIMIT_BYTES = 1024 * MIB;
/** Files of at least this size go through the upload queue. */
export const BACKGROUND_UPLOAD_BYTES = 20 * MIB;
/** Files above this size go straight to object storage. */
export const LARGE_UPLOAD_BYTES = 50 * MIB;

export const BLOCKED_EXTENSIONS: ReadonlySet<string> = new Set([
  "php", "phtml", "phar", "pht", "exe", "msi", "bat", "cmd", "com", "scr", "sh", "bash", "zsh", "fish",
  "ps1", "jar", "app", "js", "mjs", "vbs", "wsf", "hta",
]);

const TYPES_BY_EXTENSION: Readonly<Record<string, string>> = {
  mp4: "video/mp4",
  mov: "video/quicktime",
  webm: "video/webm",
  mkv: "video/x-matroska",
  avi: "video/x-msvideo",
  mp3: "audio/mpeg",
  wav: "audio/wav",
  ogg: "audio/ogg",
  m4a: "audio/mp4",
  pdf: "application/pdf",
  zip: "application/zip",
  rar: "application/vnd.rar",
  csv: "text/csv",
  txt: "text/plain",
  png: "image/png",
  jpg: "image/jpeg",
  jpeg: "image/jpeg",
  webp: "image/webp",
  gif: "image/gif",
  svg: "image/svg+xml",
};

const SIZE_UNITS = ["KB", "MB", "GB", "TB"] as const;

export type UploadProblem = { reason: "blocked_extension"; extension: string } | { reason: "too_large"; limitBytes: number };

/** The text after the last dot, lower-cased; none when there is no dot or it comes first. */
export function fileExtension(name: string): string {
  const dot = name.lastIndexOf(".");
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : "";
}

export function effectiveUploadLimit(limit?: number): number {
  return limit === undefined ? UPLOAD_LIMIT_BYTES : Math.min(limit, UPLOAD_LIMIT_BYTES);
}

export function validateUpload(file: Pick<File, "name" | "size">, limit?: number): UploadProblem | undefined {
  const extension = fileExtension(file.name);
  if (BLOCKED_EXTENSIONS.has(extension)) return { reason: "blocked_extension", extension };
  const limitBytes = effectiveUploadLimit(limit);
  if (file.size > limitBytes) return { reason: "too_large", limitBytes };
  return undefined;
}

export function uploadProblemMessage(fileName: string, problem: UploadProblem): string {
  if (problem.reason === "blocked_extension") return `Arquivos .${problem.extension} não são permitidos.`;
  return `${fileName} excede o limite de ${formatBytes(problem.limitBytes)}.`;
}

export const isBackgroundUpload = (file: Pick<File, "size">): boolean => file.size >= BACKGROUND_UPLOAD_BYTES;
export const isLargeUpload = (file: Pick<File, "size">): boolean => file.size > LARGE_UPLOAD_BYTES;

/** The file's own type, else a guess by its extension. */
export function uploadContentType(file: Pick<File, "name" | "type">): string {
  if (file.type) return file.type;
  return TYPES_BY_EXTENSION[fileExtension(file.name)] ?? "application/octet-stream";
}

/** 512 B, 1.5 MB, 20 MB, 1.0 GB: whole numbers from 10 up, one decimal below. */
export function formatBytes(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  let value = bytes / 1024;
  let unit = 0;
  while (value >= 1024 && unit < SIZE_UNITS.length - 1) {
    value /= 1024;
    unit += 1;
  }
  return `${value >= 10 ? Math.round(value) : value.toFixed(1)} ${SIZE_UNITS[unit]}`;
}
