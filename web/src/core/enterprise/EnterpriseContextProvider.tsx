// The tab's current enterprise: which one it is (kept in session storage, so each tab
// has its own), the reports of the last enterprise to the server, the access check,
// the access-removed dialog, the switch splash and the enterprise's realtime events.

import { useQueryClient, type Query, type QueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { EnterpriseContext, type Enterprise, type EnterpriseContextValue, type EnterpriseSwitchSplash } from "./enterpriseContext";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { useEnterprisePresence } from "../presence/enterprisePresence";
import { queryKeys } from "../query/queryKeys";
import { useAuth } from "../session/AuthProvider";
import { readSessionJson, removeSession, writeSession } from "../../kit/storage";
import { AccessRemovedDialog } from "./AccessRemovedDialog";
import { failureStatus } from "../http/httpFailure";
import { checkEnterpriseAccess, fetchEnterprise, reportLastEnterprise, type ReportSource } from "./enterpriseApi";
import { enterpriseGlance } from "./enterpriseGlance";
import { EnterpriseRealtime } from "./EnterpriseRealtime";
import { clearEnvironmentSelection } from "./environmentSelection";
import { ReportLimiter, sendPagehideReport } from "./lastEnterpriseReport";

export const SELECTED_ENTERPRISE_KEY = "selectedEnterprise";
const MANUAL_SWITCH_MS = 10_000;
const SPLASH_MS = 800;
const ONBOARDING = "/onboarding";
const KEPT_QUERY_FAMILIES = new Set(["enterprises", "user", "lang"]);
const ENTERPRISE_SEGMENT = /(^|\/)c\/([^/]+)/;

/** The enterprise uuid named by the address ("c/<segment>" at the start or after a slash), or null. */
export function enterpriseSegmentOf(pathname: string): string | null {
  return ENTERPRISE_SEGMENT.exec(pathname)?.[2] ?? null;
}

/** The same path under another enterprise ("/c/<uuid>" when the path names none). */
export function pathUnderEnterprise(pathname: string, uuid: string): string {
  return ENTERPRISE_SEGMENT.test(pathname) ? pathname.replace(ENTERPRISE_SEGMENT, `$1c/${uuid}`) : `/c/${uuid}`;
}

function storedEnterprise(): Enterprise | null {
  const record = readSessionJson(SELECTED_ENTERPRISE_KEY) as Enterprise | null;
  return typeof record === "object" && record !== null && typeof record.uuid === "string" && record.uuid ? record : null;
}

function writeStoredEnterprise(enterprise: Enterprise): void {
  writeSession(SELECTED_ENTERPRISE_KEY, JSON.stringify(enterprise));
}

function initialSelection(signedIn: boolean): { enterprise: Enterprise | null; loading: boolean } {
  if (!signedIn) return { enterprise: null, loading: false };
  const stored = storedEnterprise();
  const segment = enterpriseSegmentOf(window.location.pathname);
  const namesAnother = segment !== null && segment !== stored?.uuid;
  return { enterprise: namesAnother ? null : stored, loading: namesAnother };
}

function invalidateEnterpriseScoped(queryClient: QueryClient, id: number, extra: readonly (readonly unknown[])[] = []): void {
  for (const queryKey of [queryKeys.folders(id), queryKeys.role(id), ...extra]) void queryClient.invalidateQueries({ queryKey });
}

/** Drops every cached query of the previous enterprise; the enterprise list, the user and the language stay. */
function purgeEnterpriseQueries(queryClient: QueryClient): void {
  queryClient.removeQueries({
    predicate: (query: Query) => {
      const family = query.queryKey[0];
      return !(typeof family === "string" && KEPT_QUERY_FAMILIES.has(family));
    },
  });
}

function mergeIntoMemberships(list: unknown, enterpriseId: number, fields: Partial<Enterprise>): unknown {
  if (!Array.isArray(list)) return list;
  return list.map((entry: Record<string, unknown>) => {
    const member = entry.enterprise as Enterprise | undefined;
    const matches = member?.id === enterpriseId || entry.enterprise_id === enterpriseId;
    return matches ? { ...entry, enterprise: { ...member, ...fields } } : entry;
  });
}

interface AccessRedirect {
  target: string;
}

export function EnterpriseContextProvider({ children }: { children: ReactNode }) {
  const queryClient = useQueryClient();
  const { isAuthenticated, user } = useAuth();
  const [initial] = useState(() => initialSelection(isAuthenticated));
  const [enterprise, setEnterprise] = useState<Enterprise | null>(initial.enterprise);
  const [isEnterpriseLoading, setIsEnterpriseLoading] = useState(initial.loading);
  const [isManualEnterpriseSwitching, setIsManualEnterpriseSwitching] = useState(false);
  const [isLimitFull, setIsLimitFull] = useState(true);
  const [switchSplash, setSwitchSplash] = useState<EnterpriseSwitchSplash | null>(null);
  const [accessRedirect, setAccessRedirect] = useState<AccessRedirect | null>(null);
  const redirectPending = useRef(false);
  const enterpriseRef = useAsRef(enterprise);
  const previousId = useRef<number | null>(enterprise?.id ?? null);
  const manualSwitchTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const splashTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const limiter = useRef(new ReportLimiter());
  const onlineUsers = useEnterprisePresence(enterprise?.id);

  const applyEnterpriseState = useCallback(
    (next: Enterprise) => {
      const previous = enterpriseRef.current;
      setEnterprise(next);
      enterpriseRef.current = next;
      writeStoredEnterprise(next);
      if (previous?.id !== next.id) invalidateEnterpriseScoped(queryClient, next.id);
    },
    [queryClient, enterpriseRef],
  );

  const clearEnterprise = useCallback(() => {
    setEnterprise(null);
    enterpriseRef.current = null;
    removeSession(SELECTED_ENTERPRISE_KEY);
  }, [enterpriseRef]);

  const updateEnterpriseContext = useCallback(
    (fields: Partial<Enterprise>) => {
      const current = enterpriseRef.current;
      if (!current) return;
      const next = { ...current, ...fields };
      setEnterprise(next);
      enterpriseRef.current = next;
      writeStoredEnterprise(next);
      queryClient.setQueriesData({ queryKey: queryKeys.enterprises() }, (list: unknown) => mergeIntoMemberships(list, current.id, fields));
    },
    [queryClient, enterpriseRef],
  );

  const handleEnterpriseChange = useCallback(
    async (next: Enterprise | null) => {
      if (!next) {
        clearEnterprise();
        clearEnvironmentSelection();
        return;
      }
      if (next.id !== enterpriseRef.current?.id) {
        setEnterprise(next);
        enterpriseRef.current = next;
        writeStoredEnterprise(next);
        clearEnvironmentSelection();
      }
      try {
        const loaded = (await fetchEnterprise(next.uuid)) ?? next;
        setEnterprise(loaded);
        enterpriseRef.current = loaded;
        writeStoredEnterprise(loaded);
        invalidateEnterpriseScoped(queryClient, loaded.id, [["onboarding-status"]]);
      } catch (error) {
        console.error("Error updating enterprise details:", error);
      }
    },
    [queryClient, clearEnterprise, enterpriseRef],
  );

  const refreshEnterprise = useCallback(async () => {
    const current = enterpriseRef.current;
    if (!current) return;
    try {
      const loaded = await fetchEnterprise(current.uuid, { fresh: true });
      if (!loaded) return;
      setEnterprise(loaded);
      enterpriseRef.current = loaded;
      writeStoredEnterprise(loaded);
      invalidateEnterpriseScoped(queryClient, loaded.id, [["pricing"]]);
    } catch (error) {
      console.error("Error refreshing enterprise details:", error);
    }
  }, [queryClient, enterpriseRef]);

  const beginManualEnterpriseSwitch = useCallback((uuid: string) => {
    if (!uuid) return;
    setIsManualEnterpriseSwitching(true);
    clearTimeout(manualSwitchTimer.current);
    manualSwitchTimer.current = setTimeout(() => setIsManualEnterpriseSwitching(false), MANUAL_SWITCH_MS);
  }, []);

  const triggerEnterpriseSwitchSplash = useCallback(({ from, to }: { from: Enterprise; to: Enterprise }) => {
    setSwitchSplash({ from: enterpriseGlance(from), to: enterpriseGlance(to) });
    clearTimeout(splashTimer.current);
    splashTimer.current = setTimeout(() => setSwitchSplash(null), SPLASH_MS);
  }, []);

  /** The user lost access to the current enterprise: move to the suggested one, else to onboarding. */
  const leaveEnterprise = useCallback(
    (suggested: Enterprise | null) => {
      if (suggested) {
        applyEnterpriseState(suggested);
        clearEnvironmentSelection();
        setAccessRedirect({ target: pathUnderEnterprise(window.location.pathname, suggested.uuid) });
      } else {
        clearEnterprise();
        clearEnvironmentSelection();
        setAccessRedirect({ target: ONBOARDING });
      }
      redirectPending.current = true;
    },
    [applyEnterpriseState, clearEnterprise],
  );

  const report = useCallback(
    async (uuid: string, source: ReportSource) => {
      if (!limiter.current.due(uuid)) return;
      try {
        await reportLastEnterprise(uuid, source);
      } catch (error) {
        if (failureStatus(error) !== 403) return;
        const body = (error as { response?: { data?: { data?: { suggested_enterprise?: Enterprise | null } } } }).response?.data;
        const suggested = body?.data?.suggested_enterprise;
        leaveEnterprise(suggested?.uuid ? suggested : null);
      }
    },
    [leaveEnterprise],
  );

  const checkAccess = useCallback(
    async (uuid: string) => {
      try {
        await checkEnterpriseAccess(uuid);
      } catch (error) {
        if (failureStatus(error) === 404) leaveEnterprise(null);
      }
    },
    [leaveEnterprise],
  );

  // Signed out: nothing is selected.
  const [signedIn, setSignedIn] = useState(isAuthenticated);
  if (signedIn !== isAuthenticated) {
    setSignedIn(isAuthenticated);
    if (!isAuthenticated) {
      setEnterprise(null);
      setIsEnterpriseLoading(false);
    }
  }
  useEffect(() => {
    if (!isAuthenticated) removeSession(SELECTED_ENTERPRISE_KEY);
  }, [isAuthenticated]);

  // A switch to another enterprise drops the previous one's cached data.
  useEffect(() => {
    const id = enterprise?.id ?? null;
    if (id === null) return;
    if (previousId.current !== null && previousId.current !== id) purgeEnterpriseQueries(queryClient);
    previousId.current = id;
  }, [enterprise?.id, queryClient]);

  // Entering an enterprise: report it, then check that the user still belongs to it.
  const uuid = enterprise?.uuid ?? null;
  const redirectShown = accessRedirect !== null;
  const ready = isAuthenticated && !isEnterpriseLoading && uuid !== null;
  useEffect(() => {
    if (!ready || uuid === null || redirectShown || redirectPending.current) return;
    if (window.location.pathname.startsWith(ONBOARDING)) return;
    void (async () => {
      await report(uuid, "route");
      if (!redirectPending.current) await checkAccess(uuid);
    })();
  }, [ready, uuid, redirectShown, report, checkAccess]);

  // Coming back to the tab reports it again; leaving the page sends a last report.
  useEffect(() => {
    if (!ready || uuid === null) return;
    const onVisible = () => {
      if (document.visibilityState === "visible") void report(uuid, "visible");
    };
    const onPagehide = () => {
      if (!sendPagehideReport(uuid)) void report(uuid, "pagehide");
    };
    document.addEventListener("visibilitychange", onVisible);
    window.addEventListener("pagehide", onPagehide);
    return () => {
      document.removeEventListener("visibilitychange", onVisible);
      window.removeEventListener("pagehide", onPagehide);
    };
  }, [ready, uuid, report]);

  useEffect(
    () => () => {
      clearTimeout(manualSwitchTimer.current);
      clearTimeout(splashTimer.current);
    },
    [],
  );

  const isRedirectActive = useCallback(() => redirectPending.current || redirectShown, [redirectShown]);

  const closeAccessRedirect = useCallback(() => {
    redirectPending.current = false;
    setAccessRedirect(null);
  }, []);

  const value = useMemo<EnterpriseContextValue>(
    () => ({
      enterprise,
      isEnterpriseLoading,
      setIsEnterpriseLoading,
      setEnterprise: (next) => {
        setEnterprise(next);
        enterpriseRef.current = next;
      },
      applyEnterpriseState,
      updateEnterpriseContext,
      handleEnterpriseChange,
      refreshEnterprise,
      isManualEnterpriseSwitching,
      setIsManualEnterpriseSwitching,
      beginManualEnterpriseSwitch,
      triggerEnterpriseSwitchSplash,
      switchSplash,
      isLimitFull,
      setIsLimitFull,
      onlineUsers,
    }),
    [
      enterprise,
      isEnterpriseLoading,
      applyEnterpriseState,
      updateEnterpriseContext,
      handleEnterpriseChange,
      refreshEnterprise,
      isManualEnterpriseSwitching,
      beginManualEnterpriseSwitch,
      triggerEnterpriseSwitchSplash,
      switchSplash,
      isLimitFull,
      onlineUsers,
      enterpriseRef,
    ],
  );

  return (
    <EnterpriseContext.Provider value={value}>
      {children}
      {isAuthenticated && enterprise && user ? (
        <EnterpriseRealtime
          enterprise={enterprise}
          userId={user.id}
          isRedirectActive={isRedirectActive}
          onAccessLost={leaveEnterprise}
        />
      ) : null}
      {accessRedirect ? <AccessRemovedDialog target={accessRedirect.target} onClose={closeAccessRedirect} /> : null}
    </EnterpriseContext.Provider>
  );
}
