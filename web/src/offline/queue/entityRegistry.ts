// The queue's entities, registered at start by the modules that own them. A handler
// registered on its own takes precedence over the definition's handler.

import type { DomainTableName } from "../schema";
import type { ActionHandler, EntityDefinition, MergeableOp } from "./types";

const definitions = new Map<string, EntityDefinition>();
const handlers = new Map<string, ActionHandler>();

export function registerEntity(definition: EntityDefinition): void {
  definitions.set(definition.name, definition);
}

export function registerActionHandler(entity: string, handler: ActionHandler): void {
  handlers.set(entity, handler);
}

export function entityDefinition(name: string): EntityDefinition | undefined {
  return definitions.get(name);
}

export function handlerFor(entity: string): ActionHandler | undefined {
  return handlers.get(entity) ?? definitions.get(entity)?.handler;
}

export function mergeableOp(entity: string, op: string): MergeableOp | undefined {
  return definitions.get(entity)?.mergeableOps?.find((entry) => entry.op === op);
}

export function tableForSyncResource(resource: string): DomainTableName | undefined {
  for (const definition of definitions.values()) {
    if (definition.syncResourceName === resource) return definition.table;
  }
  return undefined;
}
