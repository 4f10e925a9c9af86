// What the enterprise context does with the realtime events of its four channels: the
// enterprise channel and the enterprise-user channel of the API connection, the
// enterprise channel of the billing connection and the user channel. The areas add
// their own events to the enterprise, enterprise-user and user channels.

import type { QueryClient, QueryKey } from "@tanstack/react-query";
import type { Enterprise } from "./enterpriseContext";
import type { ChannelHandlers } from "../realtime/channelHooks";
import { asEventData, withAreaHandlers, type ChannelContext, type EventData, type HandlerMap } from "../realtime/channelRegistry";
import { queryKeys } from "../query/queryKeys";
import { toast } from "../../kit/toast";
import {
  ENVIRONMENT_DELETED_EVENT,
  ENVIRONMENT_MODEL_APPLIED_EVENT,
  ENVIRONMENT_MODEL_CREATED_EVENT,
  ENVIRONMENT_PERMISSION_UPDATED_EVENT,
  ENVIRONMENT_UPDATED_EVENT,
  dispatchWindowEvent,
} from "./environmentSelection";

export interface EnterpriseEventDeps {
  queryClient: QueryClient;
  enterprise: () => Enterprise | null;
  userId: number;
  updateEnterpriseContext: (fields: Partial<Enterprise>) => void;
  refreshEnterprise: () => Promise<void>;
  /** The user lost the enterprise: move to the suggested one, else to onboarding. */
  onAccessLost: (suggested: Enterprise | null) => void;
  isRedirectActive: () => boolean;
}

const PIPELINE_PAGE_SIZE = 8;

/** Each handler under its name and under the same name with a leading dot; data that is no object reads as {}. */
export function withDottedNames(handlers: HandlerMap): ChannelHandlers {
  return Object.fromEntries(
    Object.entries(handlers).flatMap(([name, handler]) => {
      const forward = (data: unknown) => handler(asEventData(data));
      return [
        [name, forward],
        [`.${name}`, forward],
      ];
    }),
  );
}

export function paymentReceivedText(amountInCents: number): string {
  return `Pagamento confirmado: R$ ${(amountInCents / 100).toFixed(2).replace(".", ",")}`;
}

export function paymentFailedText(attempts: unknown): string {
  return `Falha no pagamento (tentativa ${typeof attempts === "number" ? attempts : 1}). Verifique seu método de pagamento.`;
}

type Board = { pipelines?: unknown[]; columns?: unknown[] } | unknown[];
type Column = { id?: unknown; sort?: unknown };

/** Applies `change` to the column list of a board, whichever of its shapes it has. */
function patchBoardColumns(board: unknown, change: (columns: Column[]) => Column[]): unknown {
  if (Array.isArray(board)) return change(board as Column[]);
  if (typeof board !== "object" || board === null) return board;
  const record = board as Exclude<Board, unknown[]>;
  if (Array.isArray(record.pipelines)) return { ...record, pipelines: change(record.pipelines as Column[]) };
  if (Array.isArray(record.columns)) return { ...record, columns: change(record.columns as Column[]) };
  return board;
}

const sortOf = (column: Column) => (typeof column.sort === "number" ? column.sort : Number(column.sort) || 0);

function restoredColumn(pipeline: EventData): Column {
  return {
    id: pipeline.id,
    name: pipeline.name,
    color: pipeline.color ?? "",
    photo: pipeline.photo,
    hide: pipeline.hide,
    sort: pipeline.sort,
    column_order: pipeline.column_order,
    only_responsable_card: pipeline.only_responsable_card,
    cards: { data: [], per_page: PIPELINE_PAGE_SIZE, total: 0, current_page: 1, last_page: 1 },
  } as Column;
}

export function enterpriseEventHandlers(deps: EnterpriseEventDeps) {
  const { queryClient } = deps;
  const invalidate = (...keys: QueryKey[]) => keys.forEach((queryKey) => void queryClient.invalidateQueries({ queryKey }));
  const refetchShown = (...keys: QueryKey[]) => keys.forEach((queryKey) => void queryClient.refetchQueries({ queryKey, type: "active" }));
  const enterpriseId = () => deps.enterprise()?.id;
  const environmentLists = () => [queryKeys.folders(enterpriseId()), queryKeys.environments(enterpriseId())];
  const invalidateTrash = () => invalidate(["trash", deps.enterprise()?.uuid]);
  const boardFamilies = () => [queryKeys.environmentBoard(), queryKeys.pipelinesCards(), queryKeys.pipelineCardsByColumn()];

  const setRole = (role: unknown) => {
    const queryKey = queryKeys.role(enterpriseId());
    queryClient.setQueryData(queryKey, role);
    invalidate(queryKey);
  };

  const enterprise: HandlerMap = {
    "subscription.updated": (data) => {
      if (data.plan === undefined) return;
      deps.updateEnterpriseContext({ plan: data.plan });
      refetchShown(["plan-detail"]);
    },
    "environment.updated": ({ environment }) => {
      if (!environment) return;
      invalidate(
        ...environmentLists(),
        queryKeys.environmentMembers(environment.id),
        queryKeys.chats(),
        queryKeys.environmentBoard(environment.id),
        queryKeys.pipelinesCards(),
        queryKeys.pipelineCardsByColumn(environment.id),
        ["cards-per-day"],
        ["sharing"],
      );
      dispatchWindowEvent(ENVIRONMENT_UPDATED_EVENT, environment);
    },
    "environment.created": ({ environment }) => {
      if (environment) invalidate(...environmentLists());
    },
    "environment.deleted": ({ environment_id }) => {
      if (environment_id === undefined || environment_id === null) return;
      invalidate(...environmentLists(), queryKeys.chats());
      dispatchWindowEvent(ENVIRONMENT_DELETED_EVENT, { id: environment_id });
    },
    "environment.model.created": (data) => dispatchWindowEvent(ENVIRONMENT_MODEL_CREATED_EVENT, data),
    "enterprise.member.role.updated": ({ user_id, role }) => {
      queryClient.setQueryData(["enterprise-members", enterpriseId()], (members: unknown) =>
        Array.isArray(members)
          ? members.map((member: EventData) => (String(member?.user?.id) === String(user_id) ? { ...member, role } : member))
          : members,
      );
      if (String(user_id) === String(deps.userId)) setRole(role);
    },
    "pipeline.deleted": ({ pipeline_id, environment_id }) => {
      invalidateTrash();
      queryClient.setQueryData(queryKeys.environmentBoard(environment_id), (board: unknown) =>
        patchBoardColumns(board, (columns) => columns.filter((column) => String(column.id) !== String(pipeline_id))),
      );
    },
    "pipeline.restored": ({ pipeline, environment_id }) => {
      invalidateTrash();
      if (!pipeline) return;
      const boardKey = queryKeys.environmentBoard(environment_id ?? pipeline.environment_id);
      queryClient.setQueryData(boardKey, (board: unknown) =>
        patchBoardColumns(board, (columns) =>
          columns.some((column) => String(column.id) === String(pipeline.id))
            ? columns
            : [...columns, restoredColumn(pipeline)].sort((a, b) => sortOf(a) - sortOf(b)),
        ),
      );
      refetchShown(...boardFamilies());
    },
    "environment.restored": () => invalidateTrash(),
  };

  const enterpriseUser: HandlerMap = {
    "enterprise.role.updated": (data) => {
      if (deps.isRedirectActive()) return;
      if (data.is_deleted || data.removed) {
        const suggested = data.suggested_enterprise ?? data.data?.suggested_enterprise;
        deps.onAccessLost(suggested?.uuid ? suggested : null);
      } else if (data.role !== undefined) {
        setRole(data.role);
      }
    },
    "environment.model.applied": ({ data }) => {
      if (!data) return;
      invalidate(...environmentLists(), ["environments.members", data.environment_id]);
      dispatchWindowEvent(ENVIRONMENT_MODEL_APPLIED_EVENT, data);
    },
  };

  const billing: HandlerMap = {
    "subscription.updated": () => {
      void deps.refreshEnterprise();
      refetchShown(["plan-detail"], ["payment-method"]);
    },
    "subscription.canceled": () => {
      void deps.refreshEnterprise();
      refetchShown(["plan-detail"], ["payment-method"]);
    },
    "subscription.quantity_updated": () => refetchShown(["plan-detail"]),
    "payment.received": ({ amount }) => {
      if (typeof amount === "number" && amount > 0) toast.success(paymentReceivedText(amount));
      refetchShown(["payment-method"]);
    },
    "payment.failed": ({ failed_payment_attempts }) => toast.error(paymentFailedText(failed_payment_attempts)),
  };

  const user: HandlerMap = {
    "environment.permission.updated": (data) => {
      console.log("[WS User] Permission Update recebido:", data);
      if (data.environment_id === undefined || data.environment_id === null) return;
      refetchShown(...environmentLists());
      invalidate(...boardFamilies(), ["cards-per-day"], ["sharing"]);
      dispatchWindowEvent(ENVIRONMENT_PERMISSION_UPDATED_EVENT, { id: data.environment_id, role_environment: data.role_environment });
    },
  };

  const areas: ChannelContext = { queryClient, userId: deps.userId, invalidateTrash };
  return {
    enterprise: withDottedNames(withAreaHandlers("enterprise", enterprise, areas)),
    enterpriseUser: withDottedNames(withAreaHandlers("enterpriseUser", enterpriseUser, areas)),
    billing: withDottedNames(billing),
    user: withDottedNames(withAreaHandlers("user", user, areas)),
  };
}
