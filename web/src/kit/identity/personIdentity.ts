// One identity (id, name, photo, colour, letter) from the records that describe a person
// or an enterprise, whatever shape the server gave them. Photos load from the image host
// the application configures at start.

import { isRecord } from "../isRecord";

export interface PersonIdentity {
  id?: string | number;
  name?: string;
  photo?: string;
  color?: string;
  letter?: string;
}

type Source = Record<string, unknown> | null | undefined;

const PRIMARY_PHOTO_KEYS = ["profile_photo_path", "profile_photo_url", "profile_photo", "profile_picture"];
const SECONDARY_PHOTO_KEYS = ["photo_url", "photoUrl", "photo", "avatar_url", "avatarUrl", "avatar", "urlFoto", "foto"];
const ABSOLUTE_ADDRESS = /^(?:[a-z][a-z0-9+.-]*:|\/\/)/i;

function nonEmptyText(value: unknown): string | undefined {
  return typeof value === "string" && value.trim() !== "" ? value : undefined;
}

function nonEmptyId(value: unknown): string | number | undefined {
  if (typeof value === "number" && Number.isFinite(value)) return value;
  return nonEmptyText(value);
}

/** Each record, followed by its `user` object when it has one. */
function expand(sources: Source[]): Record<string, unknown>[] {
  const records: Record<string, unknown>[] = [];
  for (const source of sources) {
    if (!isRecord(source)) continue;
    records.push(source);
    if (isRecord(source.user)) records.push(source.user);
  }
  return records;
}

export interface ImageHosts {
  /** Where photos given by path are loaded from. */
  imageHostUrl: string;
  /** Hosts of generated placeholder avatars: a photo address naming one of them is no photo. */
  generatedAvatarHosts: readonly string[];
}

let imageHosts: ImageHosts = { imageHostUrl: "", generatedAvatarHosts: [] };

export function configureImageHosts(hosts: ImageHosts): void {
  imageHosts = hosts;
}

function isGeneratedAvatar(address: string): boolean {
  const lower = address.toLowerCase();
  return imageHosts.generatedAvatarHosts.some((host) => lower.includes(host));
}

/** A photo address as the page loads it: absolute, data and blob addresses as they are, others on the image host. */
export function photoAddress(value: string): string {
  if (ABSOLUTE_ADDRESS.test(value)) return value;
  return `${imageHosts.imageHostUrl}/${value.replace(/^\/+/, "")}`;
}

function firstPhoto(records: Record<string, unknown>[]): string | undefined {
  for (const keys of [PRIMARY_PHOTO_KEYS, SECONDARY_PHOTO_KEYS]) {
    for (const record of records) {
      for (const key of keys) {
        const value = nonEmptyText(record[key]);
        if (value && !isGeneratedAvatar(value)) return photoAddress(value.trim());
      }
    }
  }
  return undefined;
}

function firstOf<T>(records: Record<string, unknown>[], pick: (record: Record<string, unknown>) => T | undefined): T | undefined {
  for (const record of records) {
    const value = pick(record);
    if (value !== undefined) return value;
  }
  return undefined;
}

function nested(record: Record<string, unknown>, objectKey: string, key: string): string | undefined {
  const inner = record[objectKey];
  return isRecord(inner) ? nonEmptyText(inner[key]) : undefined;
}

function iconField(records: Record<string, unknown>[], key: "color" | "letter"): string | undefined {
  return (
    firstOf(records, (record) => nested(record, "color_icon_enterprise", key)) ??
    firstOf(records, (record) => nested(record, "icon", key)) ??
    firstOf(records, (record) => nonEmptyText(record[key])) ??
    (key === "color" ? firstOf(records, (record) => nonEmptyText(record.icon_color)) : undefined)
  );
}

export function personIdentity(...sources: Source[]): PersonIdentity {
  const records = expand(sources);
  const identity: PersonIdentity = {
    id: firstOf(
      records,
      (record) =>
        (isRecord(record.user) ? nonEmptyId(record.user.id) : undefined) ??
        nonEmptyId(record.user_id) ??
        nonEmptyId(record.id),
    ),
    name: firstOf(records, (record) => nonEmptyText(record.name)),
    photo: firstPhoto(records),
    color: iconField(records, "color"),
    letter: iconField(records, "letter"),
  };
  return Object.fromEntries(Object.entries(identity).filter(([, value]) => value !== undefined)) as PersonIdentity;
}
