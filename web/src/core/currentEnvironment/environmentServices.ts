// What the areas lend the current environment, registered at start: the offline copy of
// an environment, the queued sending of its field visibility, and forgetting the place
// remembered in an environment that was refused.

type LocalEnvironmentReader = (environmentUuid: string | null | undefined) => Promise<unknown>;
type FieldVisibilitySender = (environmentUuid: string, field: string, viewOption: string, level?: string) => Promise<unknown>;
type RefusedEnvironmentListener = (enterpriseUuid: string, environmentUuid: string) => void;

let readLocal: LocalEnvironmentReader = () => Promise.resolve(null);
let sendFieldVisibility: FieldVisibilitySender = () => Promise.reject(new Error("no field-visibility sender registered"));
const refusedListeners: RefusedEnvironmentListener[] = [];

export function registerLocalEnvironmentReader(reader: LocalEnvironmentReader): void {
  readLocal = reader;
}

export function registerFieldVisibilitySender(sender: FieldVisibilitySender): void {
  sendFieldVisibility = sender;
}

export function onEnvironmentRefused(listener: RefusedEnvironmentListener): void {
  refusedListeners.push(listener);
}

/** The environment as the offline store keeps it, or null. */
export function readEnvironmentFromLocal(environmentUuid: string | null | undefined): Promise<unknown> {
  return readLocal(environmentUuid);
}

export function sendEnvironmentFieldVisibility(environmentUuid: string, field: string, viewOption: string, level?: string): Promise<unknown> {
  return sendFieldVisibility(environmentUuid, field, viewOption, level);
}

export function environmentRefused(enterpriseUuid: string, environmentUuid: string): void {
  for (const listener of refusedListeners) listener(enterpriseUuid, environmentUuid);
}
