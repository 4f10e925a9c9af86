// Remembered positions of the page, one JSON object in local storage: the last chat of
// each enterprise, scroll offsets of lists, and small values under data keys (the last
// environment or folder address, remembered queries, a chat's reading anchor). Every
// operation reads the whole object, changes it and writes it back; unreadable storage
// reads as an empty object and a refused write is lost.

import { readLocalJson, writeLocal } from "../kit/storage";
import { isRecord } from "../kit/isRecord";

export const LAST_POSITION_KEY = "oxel:lastPosition:v1";

interface LastPosition {
  lastChatId: Record<string, string>;
  scroll: Record<string, number>;
  data: Record<string, unknown>;
}

type Member = Record<string, unknown>;

function readLastPosition(): LastPosition {
  const stored = readLocalJson(LAST_POSITION_KEY);
  const position = isRecord(stored) ? stored : {};
  const member = (name: string): Member => (isRecord(position[name]) ? position[name] : {});
  return {
    ...position,
    lastChatId: member("lastChatId") as Record<string, string>,
    scroll: member("scroll") as Record<string, number>,
    data: member("data"),
  };
}

function without<T>(members: Record<string, T>, key: string): Record<string, T> {
  return Object.fromEntries(Object.entries(members).filter(([name]) => name !== key));
}

function changeLastPosition(change: (position: LastPosition) => void): void {
  const position = readLastPosition();
  change(position);
  writeLocal(LAST_POSITION_KEY, JSON.stringify(position));
}

export function getLastChatId(enterpriseUuid: string): string | null {
  const chatId = readLastPosition().lastChatId[enterpriseUuid];
  return typeof chatId === "string" && chatId !== "" ? chatId : null;
}

export function setLastChatId(enterpriseUuid: string, chatId: string | number): void {
  if (!enterpriseUuid) return;
  changeLastPosition((position) => {
    position.lastChatId[enterpriseUuid] = String(chatId);
  });
}

/** Forgets the enterprise's last chat only while it still names this chat. */
export function clearLastChatId(enterpriseUuid: string, chatId: string | number): void {
  if (getLastChatId(enterpriseUuid) !== String(chatId)) return;
  changeLastPosition((position) => {
    position.lastChatId = without(position.lastChatId, enterpriseUuid);
  });
}

export function getScroll(key: string): number | null {
  const offset = readLastPosition().scroll[key];
  return typeof offset === "number" && Number.isFinite(offset) ? offset : null;
}

export function setScroll(key: string, offset: number): void {
  changeLastPosition((position) => {
    position.scroll[key] = offset;
  });
}

export function getData(key: string): unknown {
  return readLastPosition().data[key] ?? null;
}

export function setData(key: string, value: unknown): void {
  changeLastPosition((position) => {
    position.data[key] = value;
  });
}

export function deleteData(key: string): void {
  if (!(key in readLastPosition().data)) return;
  changeLastPosition((position) => {
    position.data = without(position.data, key);
  });
}

export function getSearch(key: string): string {
  const text = getData(`search:${key}`);
  return typeof text === "string" ? text : "";
}

export function setSearch(key: string, text: string): void {
  setData(`search:${key}`, text);
}

const TASK_PATH = /\/t\/[^/?#]+\/(?:k|card)(?:[?#]|$)/;

/** An address that opens a task: "/t/<id>/k" or "/t/<id>/card" ending the path, or a `task_id` query parameter. */
export function isTaskAddress(address: string): boolean {
  if (TASK_PATH.test(address)) return true;
  const query = address.split("#")[0]?.split("?")[1] ?? "";
  return new URLSearchParams(query).has("task_id");
}

const lastAccessKey = (enterpriseUuid: string) => `lastaccess:${enterpriseUuid}`;

/** The enterprise's last environment or folder address; a task address reads as none. */
export function getLastAccess(enterpriseUuid: string): string | null {
  const address = getData(lastAccessKey(enterpriseUuid));
  return typeof address === "string" && address !== "" && !isTaskAddress(address) ? address : null;
}

export function setLastAccess(enterpriseUuid: string, address: string): void {
  if (!enterpriseUuid || isTaskAddress(address)) return;
  setData(lastAccessKey(enterpriseUuid), address);
}

/** Forgets the enterprise's last address when its path ends with the piece or continues it with "/". */
export function forgetLastAccessUnder(enterpriseUuid: string, piece: string): void {
  const address = getData(lastAccessKey(enterpriseUuid));
  if (typeof address !== "string" || !piece) return;
  const path = address.split("?")[0] ?? "";
  if (path.endsWith(piece) || path.includes(`${piece}/`)) deleteData(lastAccessKey(enterpriseUuid));
}
