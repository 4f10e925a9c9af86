// Helpers of the chat's file lists: a file's extension, its colour and its size text.

const COLOURS: readonly (readonly [string, readonly string[]])[] = [
  ["#E5484D", ["pdf"]],
  ["#2B7FFF", ["doc", "docx", "odt", "rtf", "txt", "md"]],
  ["#16A34A", ["xls", "xlsx", "ods", "csv"]],
  ["#F97316", ["ppt", "pptx", "odp", "key"]],
  ["#EAB308", ["zip", "rar", "7z", "tar", "gz"]],
  ["#8B5CF6", ["png", "jpg", "jpeg", "gif", "webp", "svg", "bmp", "heic"]],
  ["#EC4899", ["mp4", "mov", "avi", "mkv", "webm"]],
  ["#06B6D4", ["mp3", "wav", "ogg", "m4a", "aac", "flac"]],
];
const OTHER_COLOUR = "#71717A";
const UNITS = ["B", "KB", "MB", "GB", "TB"];

/** The part after the last dot, in lower case; "" when the name has none (or starts with its only dot). */
export function getFileExtension(name: string): string {
  const dot = name.lastIndexOf(".");
  return dot > 0 && dot < name.length - 1 ? name.slice(dot + 1).toLowerCase() : "";
}

export function getFileColor(extension: string): string {
  const wanted = extension.toLowerCase();
  return COLOURS.find(([, extensions]) => extensions.includes(wanted))?.[0] ?? OTHER_COLOUR;
}

/** "512 B", "1.5 KB", "3 MB": powers of 1024, one decimal at most. */
export function formatFileSize(bytes: number): string {
  if (!Number.isFinite(bytes) || bytes <= 0) return "0 B";
  let unit = Math.min(Math.floor(Math.log(bytes) / Math.log(1024)), UNITS.length - 1);
  let value = Math.round((bytes / 1024 ** unit) * 10) / 10;
  // 1023.96 KB rounds up into the next unit.
  if (value >= 1024 && unit < UNITS.length - 1) {
    unit += 1;
    value = Math.round((value / 1024) * 10) / 10;
  }
  return `${value} ${UNITS[unit]}`;
}

/** The address when it is an absolute http or https one, the only kind a file is opened or downloaded from; else null. */
export function openableUrl(url: string | null | undefined): string | null {
  if (!url) return null;
  try {
    const { protocol } = new URL(url);
    return protocol === "http:" || protocol === "https:" ? url : null;
  } catch {
    return null;
  }
}
