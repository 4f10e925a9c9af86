// A card's cover: the first image among its attachments, as the board shows it.

export interface AnnexCover {
  id: number | string | null;
  uuid: string | null;
  name: string | null;
  extension: string | null;
  url: string;
}

type Fields = Record<string, unknown>;

const IMAGE_EXTENSIONS: ReadonlySet<string> = new Set(["png", "jpg", "jpeg", "gif", "webp", "svg", "bmp", "avif", "heic", "heif", "dng"]);

const isRecord = (value: unknown): value is Fields => typeof value === "object" && value !== null && !Array.isArray(value);
const textOrNull = (value: unknown) => (typeof value === "string" || typeof value === "number" ? String(value) : null);

/** `is_image` decides when it is a boolean; otherwise the extension does. */
export function isImageAnnex(annex: unknown): boolean {
  if (!isRecord(annex)) return false;
  if (typeof annex.is_image === "boolean") return annex.is_image;
  return typeof annex.extension === "string" && IMAGE_EXTENSIONS.has(annex.extension.trim().toLowerCase());
}

function cover(annex: Fields, url: string): AnnexCover {
  const id = typeof annex.id === "number" ? annex.id : textOrNull(annex.id);
  return { id, uuid: textOrNull(annex.uuid), name: textOrNull(annex.name), extension: textOrNull(annex.extension), url };
}

function thumbnailUrl(annex: Fields): string | null {
  const urls = isRecord(annex.urls) ? annex.urls : {};
  for (const size of ["250", "750"]) {
    const url = urls[size];
    if (typeof url === "string" && url !== "") return url;
  }
  return null;
}

/** The first image of the list that has a thumbnail, or null. */
export function coverOfList(annexes: readonly unknown[]): AnnexCover | null {
  for (const annex of annexes) {
    const url = isRecord(annex) && isImageAnnex(annex) ? thumbnailUrl(annex) : null;
    if (url !== null) return cover(annex as Fields, url);
  }
  return null;
}

/** A cover sent by the server: used when it is an object with a non-empty `url`, null when it says null, else undefined. */
export function readServerCover(value: unknown): AnnexCover | null | undefined {
  if (value === null) return null;
  if (!isRecord(value)) return undefined;
  const url = textOrNull(value.url);
  return url === null || url === "" ? undefined : cover(value, url);
}
