import type { DomainTableName } from "../schema";

export type ActionStatus = "pending" | "sending" | "done" | "failed" | "canceled";

export type ActionType = "create" | "update" | "delete";

export interface ActionPayload {
  op?: string;
  [field: string]: unknown;
}

export interface PendingAction {
  id: string;
  entity: string;
  /** A server id, a uuid or a custom key, as text. */
  entityId: string;
  type: ActionType;
  payload: ActionPayload;
  previousState: Record<string, unknown> | null;
  status: ActionStatus;
  /** entity + ":" + entityId; the actions of one chain are sent one at a time. */
  chainKey: string;
  seq: number;
  createdAt: number;
  dependsOn?: string;
  error?: string;
  waitedForNetwork?: boolean;
}

/** Sends one action (possibly the merge of several) and answers the server's answer. */
export type ActionHandler = (action: PendingAction) => Promise<unknown>;

export interface MergeableOp {
  op: string;
  /** Payload fields that must hold identical values for two actions to merge. */
  identity?: readonly string[];
  /** Payload fields the merge takes from the last action only. */
  naoHerdam?: readonly string[];
}

export interface EntityDefinition {
  name: string;
  table?: DomainTableName;
  syncResourceName?: string;
  handler?: ActionHandler;
  mergeableOps?: readonly MergeableOp[];
  rollbackCache?: (action: PendingAction) => void;
}

export type QueueEvent =
  | { tipo: "sucesso"; acao: PendingAction; resultado: unknown }
  | { tipo: "adiada"; acao: PendingAction; erro: unknown }
  | { tipo: "cancelada"; acao: PendingAction; erro?: unknown }
  | { tipo: "falha"; acao: PendingAction; erro: unknown };

export const isOpen = (action: PendingAction): boolean => action.status === "pending" || action.status === "sending";
