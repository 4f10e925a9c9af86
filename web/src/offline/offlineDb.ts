// The local database "oxel". Every schema version from 1 up is declared, so a database
// left at an older version upgrades step by step with its rows kept.

import { Dexie, type Table } from "dexie";
import type { PendingAction } from "./queue/types";
import type { LocalRow } from "./rowStamps";
import { SCHEMA_VERSION, storesOfVersion } from "./schema";

export const OFFLINE_DB_NAME = "oxel";

export interface KeyedRow {
  key: string;
  [field: string]: unknown;
}

export interface IdRow {
  id: string;
  [field: string]: unknown;
}

export class OfflineDatabase extends Dexie {
  declare queryCache: Table<KeyedRow, string>;
  declare uploadTasks: Table<IdRow, string>;
  declare uploadBlobs: Table<IdRow, string>;
  declare environments: Table<LocalRow, string>;
  declare pipelines: Table<LocalRow, string>;
  declare cards: Table<LocalRow, string>;
  declare syncState: Table<KeyedRow, string>;
  declare pendingActions: Table<PendingAction, string>;
  declare cardDetails: Table<LocalRow, string>;
  declare cardPivots: Table<LocalRow, string>;

  constructor(name: string, version = SCHEMA_VERSION) {
    super(name);
    for (let step = 1; step <= version; step += 1) this.version(step).stores(storesOfVersion(step));
  }
}

/** Created when the page's code loads; opened on first use. */
export const offlineDb = new OfflineDatabase(OFFLINE_DB_NAME);
