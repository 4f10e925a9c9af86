// The console's session: the staff member signed in with the console's own token, apart
// from the users' session. It checks the stored token once when it mounts, and ends on
// logout, on a 401 answer of the console's client, and on an expired token.

import { useQueryClient } from "@tanstack/react-query";
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { failureStatus } from "../../core/http/httpFailure";
import { adminHttpClient } from "../adminHttpClient";
import { removeAdminQueries } from "../adminQueries";
import { toAdminLoginRefusal } from "./adminLoginRefusal";
import {
  clearStoredAdminSession,
  isAdminTokenExpired,
  readAdminToken,
  readAdminTokenExpiry,
  storeAdminSession,
} from "./adminSessionStore";
import { isAdminUser, type AdminUser } from "./adminUser";

const UNAUTHORIZED_QUIET_MS = 1_000;
const OUTSIDE_PROVIDER = "useAdminAuth deve ser usado dentro de AdminAuthProvider";

export interface AdminCredentials {
  email: string;
  password: string;
}

export interface AdminAuth {
  user: AdminUser | null;
  isAuthenticated: boolean;
  isLoading: boolean;
  /** Rejects with an `AdminLoginRefusal`. */
  login: (credentials: AdminCredentials) => Promise<AdminUser>;
  logout: () => Promise<void>;
  refresh: () => Promise<void>;
}

interface LoginAnswer {
  token?: unknown;
  expires_at?: unknown;
  user?: unknown;
}

const AdminAuthContext = createContext<AdminAuth | null>(null);

type SessionCheck = { outcome: "signed-in"; user: AdminUser } | { outcome: "refused" } | { outcome: "unavailable" };

/**
 * The stored token's staff member. No token or an expired one is refused without a request;
 * only a 401 or 403 refuses the token, while a network error or 5xx leaves it for the next load.
 */
async function checkStoredSession(): Promise<SessionCheck> {
  if (!readAdminToken() || isAdminTokenExpired(readAdminTokenExpiry())) return { outcome: "refused" };
  try {
    const { data } = await adminHttpClient.get<{ user?: unknown }>("/admin/auth/me");
    return isAdminUser(data.user) ? { outcome: "signed-in", user: data.user } : { outcome: "unavailable" };
  } catch (failure) {
    const status = failureStatus(failure);
    return status === 401 || status === 403 ? { outcome: "refused" } : { outcome: "unavailable" };
  }
}

export function AdminAuthProvider({ children }: { children: ReactNode }) {
  const queryClient = useQueryClient();
  const [user, setUser] = useState<AdminUser | null>(null);
  const [isLoading, setIsLoading] = useState(true);
  const lastUnauthorizedAt = useRef<number | null>(null);
  const started = useRef(false);

  const clearSession = useCallback(() => {
    clearStoredAdminSession();
    setUser(null);
    removeAdminQueries(queryClient);
  }, [queryClient]);

  const refresh = useCallback(async () => {
    const check = await checkStoredSession();
    if (check.outcome === "signed-in") setUser(check.user);
    else if (check.outcome === "refused") clearSession();
    else setUser(null);
    setIsLoading(false);
  }, [clearSession]);

  const login = useCallback(
    async ({ email, password }: AdminCredentials) => {
      try {
        const { data } = await adminHttpClient.post<LoginAnswer>("/admin/auth/login", { email, password });
        if (typeof data.token !== "string" || data.token === "" || !isAdminUser(data.user)) throw new Error("incomplete sign-in answer");
        storeAdminSession(data.token, typeof data.expires_at === "string" ? data.expires_at : null);
        setUser(data.user);
        return data.user;
      } catch (failure) {
        clearSession();
        throw toAdminLoginRefusal(failure);
      }
    },
    [clearSession],
  );

  const logout = useCallback(async () => {
    if (readAdminToken()) await adminHttpClient.post("/admin/auth/logout").catch(() => undefined);
    clearSession();
  }, [clearSession]);

  useEffect(() => {
    adminHttpClient.setOnUnauthorized(() => {
      const now = Date.now();
      if (lastUnauthorizedAt.current !== null && now - lastUnauthorizedAt.current < UNAUTHORIZED_QUIET_MS) return;
      lastUnauthorizedAt.current = now;
      clearSession();
    });
    return () => adminHttpClient.setOnUnauthorized(() => undefined);
  }, [clearSession]);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    void refresh();
  }, [refresh]);

  const value = useMemo<AdminAuth>(
    () => ({ user, isAuthenticated: user !== null, isLoading, login, logout, refresh }),
    [user, isLoading, login, logout, refresh],
  );
  return <AdminAuthContext.Provider value={value}>{children}</AdminAuthContext.Provider>;
}

export function useAdminAuth(): AdminAuth {
  const value = useContext(AdminAuthContext);
  if (!value) throw new Error(OUTSIDE_PROVIDER);
  return value;
}
