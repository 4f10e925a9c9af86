// This tab's own id, made when the page's code loads and kept for the page's life.

import { newUuid } from "../../uuid";

const TAB_ID = newUuid();

export function pageTabId(): string {
  return TAB_ID;
}
