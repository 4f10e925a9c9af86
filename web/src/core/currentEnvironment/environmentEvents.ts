// The environment channel's events that the environment provider handles itself.

import type { QueryClient } from "@tanstack/react-query";
import { translate } from "../i18n/translate";
import { queryKeys } from "../query/queryKeys";
import type { ChannelHandlers } from "../realtime/channelHooks";
import { toast } from "../../kit/toast";
import type { Environment } from "./environment";

export interface EnvironmentEventDeps {
  queryClient: QueryClient;
  environment: () => Environment | null;
  userId: () => number | null;
  refreshEnvironment: () => Promise<void>;
  /** Sends the user to the enterprise's home. */
  leaveEnvironment: () => void;
}

const NO_PERMISSION = "no_permission_to_access_environment";

const FULL_ACCESS_ROLES: ReadonlySet<string> = new Set(["owner", "complete_access"]);

/** Neither owner nor full access in the environment, and neither admin nor manager of the enterprise. */
export function isPlainMember(roleEnvironment: unknown, { isAdmin, isManager }: { isAdmin: boolean; isManager: boolean }): boolean {
  const fullAccess = typeof roleEnvironment === "string" && FULL_ACCESS_ROLES.has(roleEnvironment.trim().toLowerCase());
  return !fullAccess && !isAdmin && !isManager;
}

const sameId = (a: unknown, b: unknown) => a !== undefined && a !== null && b !== undefined && b !== null && String(a) === String(b);

export function environmentChannelHandlers(deps: EnvironmentEventDeps): ChannelHandlers {
  const { queryClient } = deps;
  return {
    "environment.permission.updated": (raw) => {
      console.log("[WS Env] Permission Update recebido:", raw);
      const data = (typeof raw === "object" && raw !== null ? raw : {}) as Record<string, unknown>;
      const environmentId = data.environment_id;
      if (environmentId === undefined || environmentId === null) return;
      void queryClient.invalidateQueries({ queryKey: queryKeys.environmentMembers(String(environmentId)) });
      void queryClient.refetchQueries({ queryKey: queryKeys.folders() });
      void queryClient.refetchQueries({ queryKey: queryKeys.environments() });
      void queryClient.invalidateQueries({ queryKey: queryKeys.chats() });
      const current = deps.environment();
      if (!current || !sameId(environmentId, current.id)) return;
      if (data.role_environment === null && sameId(data.user_id, deps.userId())) {
        toast.error(translate(NO_PERMISSION, "Sem permissão para acessar o ambiente"), { id: NO_PERMISSION });
        deps.leaveEnvironment();
        return;
      }
      void deps.refreshEnvironment();
    },
  };
}
