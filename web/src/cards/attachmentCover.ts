import { isRecord } from "../kit/isRecord";
// A card's cover: the first image among its attachments, as the board shows it.

export interface AttachmentCover {
  id: number | string | null;
  uuid: string | null;
  name: string | null;
  extension: string | null;
  url: string;
}

type Fields = Record<string, unknown>;

const IMAGE_EXTENSIONS: ReadonlySet<string> = new Set(["png", "jpg", "jpeg", "gif", "webp", "svg", "bmp", "avif", "heic", "heif", "dng"]);

const textOrNull = (value: unknown) => (typeof value === "string" || typeof value === "number" ? String(value) : null);

/** `is_image` decides when it is a boolean; otherwise the extension does. */
export function isImageAttachment(attachment: unknown): boolean {
  if (!isRecord(attachment)) return false;
  if (typeof attachment.is_image === "boolean") return attachment.is_image;
  return typeof attachment.extension === "string" && IMAGE_EXTENSIONS.has(attachment.extension.trim().toLowerCase());
}

function cover(attachment: Fields, url: string): AttachmentCover {
  const id = typeof attachment.id === "number" ? attachment.id : textOrNull(attachment.id);
  return { id, uuid: textOrNull(attachment.uuid), name: textOrNull(attachment.name), extension: textOrNull(attachment.extension), url };
}

function thumbnailUrl(attachment: Fields): string | null {
  const urls = isRecord(attachment.urls) ? attachment.urls : {};
  for (const size of ["250", "750"]) {
    const url = urls[size];
    if (typeof url === "string" && url !== "") return url;
  }
  return null;
}

/** The first image of the list that has a thumbnail, or null. */
export function coverOfList(attachments: readonly unknown[]): AttachmentCover | null {
  for (const attachment of attachments) {
    const url = isRecord(attachment) && isImageAttachment(attachment) ? thumbnailUrl(attachment) : null;
    if (url !== null) return cover(attachment as Fields, url);
  }
  return null;
}

/** A cover sent by the server: used when it is an object with a non-empty `url`, null when it says null, else undefined. */
export function readServerCover(value: unknown): AttachmentCover | null | undefined {
  if (value === null) return null;
  if (!isRecord(value)) return undefined;
  const url = textOrNull(value.url);
  return url === null || url === "" ? undefined : cover(value, url);
}
