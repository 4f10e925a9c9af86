// The queued environment actions. Column creates and view enables made for an environment
// created on this device wait for its create.

import { openCreateOf } from "./actionTargets";

export const ENVIRONMENTS_ENTITY = "environments";

/** The id of the open create of an environment named by its uuid; otherwise nothing. */
export const openCreateOfEnvironment = (id: unknown): Promise<string | undefined> => openCreateOf(ENVIRONMENTS_ENTITY, id);
