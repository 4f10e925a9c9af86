// The tab's current environment: resolved from the address ("/e/<uuid>"), served at once
// from the cached lists or the offline store and corrected from the server; invalid or
// forbidden environments send the user to the enterprise's home. Remote changes,
// permission changes and deletion are followed through window and channel events.

import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { useLocation, useNavigate } from "react-router";
import { failureStatus } from "../http/httpFailure";
import { environmentRefused, readEnvironmentFromLocal } from "./environmentServices";
import {
  CLEAR_ENVIRONMENT_EVENT,
  ENVIRONMENT_DELETED_EVENT,
  ENVIRONMENT_PERMISSION_UPDATED_EVENT,
  ENVIRONMENT_UPDATED_EVENT,
  SELECTED_ENVIRONMENT_KEY,
} from "../enterprise/environmentSelection";
import { useOptionalEnterpriseContext } from "../enterprise/enterpriseContext";
import { translate } from "../i18n/translate";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { useAuth } from "../session/AuthProvider";
import { readLocalJson, readSessionJson, removeSession, writeLocal, writeSession } from "../../kit/storage";
import { toast } from "../../kit/toast";
import { findCachedEnvironment } from "./cachedEnvironment";
import { normalizeEnvironment, type Environment } from "./environment";
import { fetchEnvironment } from "./environmentApi";
import { EnvironmentContext, type EnvironmentContextValue, type EnvironmentUpdate } from "./environmentContext";
import { EnvironmentRealtime } from "./EnvironmentRealtime";
import { getLevelFieldVisibility } from "./fieldVisibility";
import { useFieldVisibility } from "./useFieldVisibility";

const DIRTY_KEY = "isEnviromentDirty";

export type RedirectReason = "invalid" | "forbidden" | "unknown";

const ENTERPRISE_SEGMENT = /(?:^|\/)c\/([^/]+)/;
const ENVIRONMENT_SEGMENT = /\/e\/([^/]+)/;

function segment(pattern: RegExp, pathname: string): string | null {
  return pattern.exec(pathname)?.[1] ?? null;
}

export function redirectReasonOf(status: number | undefined): RedirectReason {
  if (status === 403) return "forbidden";
  if (status === 400 || status === 404 || status === 422) return "invalid";
  return "unknown";
}

function redirectMessage(reason: RedirectReason): string {
  return reason === "unknown"
    ? translate(
        "environment_route_resolution_failed_redirected",
        "Não foi possível validar o ambiente agora. Você foi redirecionado para a home da empresa.",
      )
    : translate(
        "invalid_environment_url_redirected",
        "O link do ambiente é inválido ou não está mais disponível. Você foi redirecionado para a home da empresa.",
      );
}

function initialEnvironment(pathname: string): Environment | null {
  const stored = normalizeEnvironment(readSessionJson(SELECTED_ENVIRONMENT_KEY));
  const addressed = segment(ENVIRONMENT_SEGMENT, pathname);
  return addressed !== null && addressed !== stored?.uuid ? null : stored;
}

function writeSelection(environment: Environment | null): void {
  if (environment) writeSession(SELECTED_ENVIRONMENT_KEY, JSON.stringify(environment));
  else removeSession(SELECTED_ENVIRONMENT_KEY);
}

const sameId = (a: unknown, b: unknown) => a !== undefined && a !== null && b !== undefined && b !== null && String(a) === String(b);

function detailOf(event: Event): Record<string, unknown> | null {
  const detail = (event as CustomEvent<unknown>).detail;
  return typeof detail === "object" && detail !== null ? (detail as Record<string, unknown>) : null;
}

export function EnvironmentProvider({ children }: { children: ReactNode }) {
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const { isAuthenticated, user } = useAuth();
  const enterpriseContext = useOptionalEnterpriseContext();
  const [environment, setEnvironmentState] = useState(() => (isAuthenticated ? initialEnvironment(pathname) : null));
  const [isDirty, setDirtyState] = useState(() => readLocalJson(DIRTY_KEY) === true);
  const [isChatOpen, setChatOpen] = useState(false);
  const environmentRef = useAsRef(environment);
  const navigateRef = useAsRef(navigate);

  const enterpriseSegment = segment(ENTERPRISE_SEGMENT, pathname);
  const environmentSegment = segment(ENVIRONMENT_SEGMENT, pathname);
  // A new address starts resolving at once, unless its environment is already the selected one.
  const needsResolution = () => !!enterpriseSegment && !!environmentSegment && environment?.uuid !== environmentSegment;
  const addressKey = `${enterpriseSegment}|${environmentSegment}`;
  const [resolvedAddress, setResolvedAddress] = useState(addressKey);
  const [isRouteEnvironmentResolving, setResolving] = useState(needsResolution);
  if (resolvedAddress !== addressKey) {
    setResolvedAddress(addressKey);
    setResolving(needsResolution());
  }
  const enterpriseUuid = enterpriseContext?.enterprise?.uuid ?? enterpriseSegment;
  const enterpriseUuidRef = useAsRef(enterpriseUuid);

  const select = useCallback(
    (next: Environment | null) => {
      environmentRef.current = next;
      setEnvironmentState(next);
      writeSelection(next);
    },
    [environmentRef],
  );

  const commit = useCallback(
    (uuid: string, update: (current: Environment) => Environment) => {
      const current = environmentRef.current;
      if (current?.uuid === uuid) select(update(current));
    },
    [select, environmentRef],
  );

  const { updateFieldVisibility, isFieldChangePending } = useFieldVisibility(environmentRef, commit);

  /** A plain replacement keeps the shown field visibility while a change of it is on its way. */
  const replace = useCallback(
    (next: Environment | null) => {
      const current = environmentRef.current;
      const keepFields = next && current && (current.fields || current.fields_by_level) && isFieldChangePending();
      select(keepFields ? { ...next, fields: current.fields, fields_by_level: current.fields_by_level } : next);
    },
    [select, isFieldChangePending, environmentRef],
  );

  const setEnvironment = useCallback(
    (update: EnvironmentUpdate) => {
      if (typeof update === "function") select(update(environmentRef.current));
      else replace(update);
    },
    [select, replace, environmentRef],
  );

  const setIsDirty = useCallback((dirty: boolean) => {
    setDirtyState((current) => {
      if (current !== dirty) writeLocal(DIRTY_KEY, JSON.stringify(dirty));
      return dirty;
    });
  }, []);

  const loadAndSelect = useCallback(
    async (uuid: string) => {
      const loaded = await fetchEnvironment(uuid);
      if (loaded) replace(loaded);
    },
    [replace],
  );

  const refreshGeneration = useRef(0);
  const refreshEnvironment = useCallback(async () => {
    const current = environmentRef.current;
    if (!current) return;
    const generation = ++refreshGeneration.current;
    try {
      const loaded = await fetchEnvironment(current.uuid);
      if (loaded && generation === refreshGeneration.current) replace(loaded);
    } catch (error) {
      console.error("Failed to refresh environment:", error);
    }
  }, [replace, environmentRef]);

  const handleEnvironmentChange = useCallback(
    async (next: Environment) => {
      const current = environmentRef.current;
      if (next.uuid === current?.uuid) return;
      setIsDirty(true);
      if (next.user_permission) {
        const sameFolder = current !== null && sameId(current.folder_id, next.folder_id);
        const breadcrumb = next.breadcrumb ?? (sameFolder ? current.breadcrumb : undefined);
        const immediate = normalizeEnvironment({ ...next, breadcrumb });
        if (immediate) replace(immediate);
      }
      await loadAndSelect(next.uuid).catch(() => undefined);
    },
    [setIsDirty, replace, loadAndSelect, environmentRef],
  );

  // Resolving the environment of the address.
  const resolution = useRef<{ uuid: string | null; generation: number }>({ uuid: null, generation: 0 });
  const redirected = useRef(new Set<string>());

  const redirectAway = useCallback(
    (enterprise: string, uuid: string, reason: RedirectReason) => {
      const once = `${enterprise}|${uuid}|${reason}`;
      if (redirected.current.has(once)) return;
      redirected.current.add(once);
      select(null);
      setResolving(false);
      environmentRefused(enterprise, uuid);
      toast.error(redirectMessage(reason));
      navigateRef.current(`/c/${enterprise}`, { replace: true });
    },
    [select, navigateRef],
  );

  useEffect(() => {
    redirected.current.clear();
    const running = resolution.current;
    if (!enterpriseSegment || !environmentSegment) {
      // Leaving the environment's address drops what is still on its way.
      running.generation += 1;
      running.uuid = null;
      return;
    }
    if (running.uuid === environmentSegment || environmentRef.current?.uuid === environmentSegment) return;
    const generation = ++running.generation;
    const isCurrent = () => resolution.current.generation === generation;
    running.uuid = environmentSegment;
    const cached = findCachedEnvironment(queryClient, environmentSegment);
    if (cached) replace(cached);

    void (async () => {
      try {
        const loaded = await fetchEnvironment(environmentSegment);
        if (!isCurrent()) return;
        if (loaded) replace(loaded);
        else redirectAway(enterpriseSegment, environmentSegment, "invalid");
      } catch (error) {
        if (!isCurrent()) return;
        const status = failureStatus(error);
        if (status === undefined) {
          const local = normalizeEnvironment(await readEnvironmentFromLocal(environmentSegment));
          if (!isCurrent()) return;
          if (local) {
            replace(local);
            return;
          }
        }
        redirectAway(enterpriseSegment, environmentSegment, redirectReasonOf(status));
      } finally {
        if (isCurrent()) {
          resolution.current.uuid = null;
          setResolving(false);
        }
      }
    })();
  }, [enterpriseSegment, environmentSegment, queryClient, replace, redirectAway, environmentRef]);

  // An environment taken from a list lacks the user's permission: complete it once.
  const completed = useRef(new Set<string>());
  const partialUuid = environment && !environment.user_permission ? environment.uuid : null;
  useEffect(() => {
    if (!partialUuid || isRouteEnvironmentResolving || completed.current.has(partialUuid)) return;
    completed.current.add(partialUuid);
    const mergeIfSelected = (full: Environment | null) => {
      if (full) commit(partialUuid, (current) => ({ ...current, ...full }));
    };
    fetchEnvironment(partialUuid).then(
      mergeIfSelected,
      async (error: unknown) => {
        if (failureStatus(error) === undefined) mergeIfSelected(normalizeEnvironment(await readEnvironmentFromLocal(partialUuid)));
      },
    );
  }, [partialUuid, isRouteEnvironmentResolving, commit]);

  // Signed out: nothing is selected.
  const [signedIn, setSignedIn] = useState(isAuthenticated);
  if (signedIn !== isAuthenticated) {
    setSignedIn(isAuthenticated);
    if (!isAuthenticated) setEnvironmentState(null);
  }
  useEffect(() => {
    if (!isAuthenticated) removeSession(SELECTED_ENVIRONMENT_KEY);
  }, [isAuthenticated]);

  // Changes announced by the enterprise's events.
  useEffect(() => {
    const onUpdated = (event: Event) => {
      const changed = detailOf(event);
      const current = environmentRef.current;
      if (!changed || !current || !sameId(changed.id, current.id)) return;
      const keep = isFieldChangePending();
      select({
        ...current,
        ...changed,
        fields: keep ? current.fields : ((changed.fields as Environment["fields"]) ?? current.fields),
        fields_by_level: keep ? current.fields_by_level : ((changed.fields_by_level as Environment["fields_by_level"]) ?? current.fields_by_level),
      } as Environment);
    };
    const onPermissionUpdated = (event: Event) => {
      if (sameId(detailOf(event)?.id, environmentRef.current?.id)) void refreshEnvironment();
    };
    const onDeleted = (event: Event) => {
      if (!sameId(detailOf(event)?.id, environmentRef.current?.id)) return;
      toast.error(translate("environment_deleted_by_someone_else", "Este ambiente foi excluído."), { id: "environment-deleted-elsewhere" });
      navigateRef.current(`/c/${enterpriseUuidRef.current ?? ""}`);
    };
    const onCleared = () => select(null);
    const listeners: [string, (event: Event) => void][] = [
      [ENVIRONMENT_UPDATED_EVENT, onUpdated],
      [ENVIRONMENT_PERMISSION_UPDATED_EVENT, onPermissionUpdated],
      [ENVIRONMENT_DELETED_EVENT, onDeleted],
      [CLEAR_ENVIRONMENT_EVENT, onCleared],
    ];
    for (const [name, listener] of listeners) window.addEventListener(name, listener);
    return () => {
      for (const [name, listener] of listeners) window.removeEventListener(name, listener);
    };
  }, [select, isFieldChangePending, refreshEnvironment, navigateRef, enterpriseUuidRef, environmentRef]);

  const value = useMemo<EnvironmentContextValue>(
    () => ({
      environment,
      isRouteEnvironmentResolving,
      isDirty,
      setIsDirty,
      isChatOpen,
      setChatOpen,
      setEnvironment,
      handleEnvironmentChange,
      refreshEnvironment,
      updateFieldVisibility,
      getLevelFieldVisibility: (field, level) => getLevelFieldVisibility(environment, field, level),
    }),
    [
      environment,
      isRouteEnvironmentResolving,
      isDirty,
      setIsDirty,
      isChatOpen,
      setEnvironment,
      handleEnvironmentChange,
      refreshEnvironment,
      updateFieldVisibility,
    ],
  );

  return (
    <EnvironmentContext.Provider value={value}>
      {children}
      <EnvironmentRealtime
        enterpriseId={enterpriseContext?.enterprise?.id ?? null}
        enterpriseUuid={enterpriseUuid}
        environment={environment}
        user={user ?? null}
        refreshEnvironment={refreshEnvironment}
      />
    </EnvironmentContext.Provider>
  );
}
