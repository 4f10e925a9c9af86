// The enterprise and environment the current tab works in, as the scope headers name
// them: from the address ("c/<enterprise>" optionally followed by "/e/<environment>")
// or else from the tab's stored selection.

import { readSessionJson } from "../../kit/storage";
import { isUuid } from "../uuid";

const SCOPE_IN_PATH = /(?:^|\/)c\/([^/]+)(?:\/e\/([^/]+))?/;

export interface TabScope {
  enterpriseUuid: string | null;
  environmentUuid: string | null;
}

function decodeSegment(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

function storedUuid(key: string): string | null {
  const record = readSessionJson(key);
  if (typeof record !== "object" || record === null || !("uuid" in record)) return null;
  const { uuid } = record;
  return typeof uuid === "string" && uuid ? uuid : null;
}

export function resolveTabScope(pathname: string = window.location.pathname): TabScope {
  const match = SCOPE_IN_PATH.exec(pathname);
  const enterpriseSegment = match?.[1] === undefined ? null : decodeSegment(match[1]);
  const environmentSegment = match?.[2] === undefined ? null : decodeSegment(match[2]);
  return {
    enterpriseUuid: isUuid(enterpriseSegment) ? enterpriseSegment : storedUuid("selectedEnterprise"),
    environmentUuid: environmentSegment ?? storedUuid("selectedEnvironment"),
  };
}
