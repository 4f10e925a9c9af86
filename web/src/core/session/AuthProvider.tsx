// The signed-in account on the page: restores the session at start, refreshes the
// current user from the server, applies a fresh sign-in and logs out.

import { isAxiosError } from "axios";
import { createContext, startTransition, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { apiClient, billingClient } from "../http/clients";
import { hasNavigator, navigateTo } from "../navigation";
import { exchangeCode, loginWithGoogle, signIn, type SignInCredentials } from "./authService";
import { findOrCreateUserSession, loadCurrentUser, readCurrentUser } from "./currentUser";
import { resetAtSignIn } from "./signInReset";
import { isCurrentSession, nextSessionGeneration, sessionGeneration } from "./sessionGeneration";
import { clearSignedOutData } from "./signOutCleanup";
import {
  readStoredRole,
  readStoredSessionId,
  readStoredToken,
  readStoredUser,
  writeStoredPermissions,
  writeStoredPreferences,
  writeStoredRole,
  writeStoredSessionId,
  writeStoredToken,
  writeStoredUser,
} from "./storedSession";
import type { SignInAnswer, User } from "./user";

const INVITATIONS_PAGE = "/manage-enterprises?tab=convites";
const SOCIAL_LOGIN_REQUIRED = "social_login_required";

interface SessionState {
  user: User | null;
  token: string | null;
  userSession: number | null;
  role: unknown;
  permissions: unknown[];
  isAuthenticated: boolean;
  notifEscalationEnabled: boolean;
  /** The session generation this state belongs to: writers started under it write only while it is current. */
  generation: number;
}

export interface AuthState extends SessionState {
  /** Password sign-in: true when signed in, false when refused; rejects with the server's body for recoverable and social-only accounts. */
  loginUser: (credentials: SignInCredentials) => Promise<boolean>;
  /** Signs in with a one-time code; rejects with the normalised error. */
  loginUserWithToken: (code: string) => Promise<SignInAnswer>;
  /** Google sign-in; rejects with the normalised error. */
  loginUserWithGoogle: (fields: Record<string, unknown>) => Promise<SignInAnswer>;
  applyAuthSession: (answer: SignInAnswer) => void;
  logoutContext: () => void;
  updateUserContext: (user: User) => void;
  /** The refreshed user, or null when there is no session any more. */
  refreshCurrentUser: () => Promise<User | null>;
}

const SIGNED_OUT: SessionState = {
  user: null,
  token: null,
  userSession: null,
  role: null,
  permissions: [],
  isAuthenticated: false,
  notifEscalationEnabled: false,
  generation: 0,
};

function storedSession(): SessionState {
  const user = readStoredUser();
  const token = readStoredToken();
  return {
    ...SIGNED_OUT,
    user,
    token,
    userSession: readStoredSessionId(),
    role: readStoredRole(),
    isAuthenticated: user !== null && token !== null,
    generation: sessionGeneration(),
  };
}

/** The body of a refused sign-in that the sign-in page handles itself: a recoverable or a social-only account. */
function recoverableRefusal(failure: unknown): Record<string, unknown> | null {
  const body: unknown = isAxiosError(failure) ? failure.response?.data : undefined;
  if (typeof body !== "object" || body === null) return null;
  const record = body as Record<string, unknown>;
  return "can_recover" in record || record.code === SOCIAL_LOGIN_REQUIRED ? record : null;
}

function landOnAcceptedInvitation(answer: SignInAnswer): void {
  if (answer.invite_accepted === true && answer.invited_enterprise?.uuid) navigateTo(INVITATIONS_PAGE);
}

const noLogout = () => undefined;

const AuthContext = createContext<AuthState | null>(null);

export function AuthProvider({ children }: { children: ReactNode }) {
  const [session, setSession] = useState(storedSession);
  const refreshInFlight = useRef<Promise<User | null> | null>(null);
  const started = useRef(false);

  const logoutContext = useCallback(() => {
    const ended = nextSessionGeneration();
    const staysInPage = hasNavigator();
    // The router moves in a transition; the session ends in the same one, so the route
    // guard never sees a signed-out visit of the old address (it would keep it for the
    // next account to sign in).
    startTransition(() => {
      setSession({ ...SIGNED_OUT, generation: ended });
      navigateTo("/login", { replace: true });
    });
    // Inside the page the clearing waits for the next turn, after the navigation. A full
    // page load clears at once: the next page must not start with this session.
    if (staysInPage) setTimeout(() => void clearSignedOutData(), 0);
    else void clearSignedOutData();
  }, []);

  const refreshCurrentUser = useCallback((): Promise<User | null> => {
    if (refreshInFlight.current) return refreshInFlight.current;
    const startedIn = sessionGeneration();
    const refresh = loadCurrentUser()
      .then((outcome) => {
        if (!isCurrentSession(startedIn)) return null;
        if (outcome.kind === "none") {
          logoutContext();
          return null;
        }
        if (outcome.kind === "kept") {
          setSession((current) => ({ ...current, user: outcome.user, isAuthenticated: true }));
          return outcome.user;
        }
        const { user, preferences, notifEscalationEnabled } = readCurrentUser(outcome.answer);
        writeStoredUser(user);
        writeStoredPreferences(preferences);
        setSession((current) => ({
          ...current,
          user,
          isAuthenticated: true,
          notifEscalationEnabled: notifEscalationEnabled ?? current.notifEscalationEnabled,
        }));
        return user;
      })
      .catch(() => {
        logoutContext();
        return null;
      })
      .finally(() => {
        refreshInFlight.current = null;
      });
    refreshInFlight.current = refresh;
    return refresh;
  }, [logoutContext]);

  const ensureUserSession = useCallback((startedIn: number) => {
    void findOrCreateUserSession().then((id) => {
      if (id === null || !isCurrentSession(startedIn)) return;
      writeStoredSessionId(id);
      setSession((current) => ({ ...current, userSession: id }));
    });
  }, []);

  const applyAuthSession = useCallback((answer: SignInAnswer) => {
    const generation = nextSessionGeneration();
    const permissions = Array.isArray(answer.permissions) ? answer.permissions : [];
    const sessionId = answer.user_session?.id;
    const userSession = typeof sessionId === "number" ? sessionId : null;
    setSession((current) => ({
      ...current,
      user: answer.user,
      token: answer.token,
      role: answer.role ?? null,
      permissions,
      userSession,
      isAuthenticated: true,
      generation,
    }));
    if (userSession !== null) writeStoredSessionId(userSession);
    resetAtSignIn();
    writeStoredUser(answer.user);
    writeStoredToken(answer.token);
    writeStoredRole(answer.role);
    writeStoredPermissions(permissions);
    writeStoredPreferences(answer.preferences);
  }, []);

  const loginUser = useCallback(
    async (credentials: SignInCredentials) => {
      let answer: SignInAnswer;
      try {
        answer = await signIn(credentials);
      } catch (failure) {
        const refusal = recoverableRefusal(failure);
        if (refusal) throw refusal;
        return false;
      }
      applyAuthSession(answer);
      landOnAcceptedInvitation(answer);
      return true;
    },
    [applyAuthSession],
  );

  const loginUserWithToken = useCallback(
    async (code: string) => {
      const answer = await exchangeCode(code);
      applyAuthSession(answer);
      return answer;
    },
    [applyAuthSession],
  );

  const loginUserWithGoogle = useCallback(
    async (fields: Record<string, unknown>) => {
      const answer = await loginWithGoogle(fields);
      applyAuthSession(answer);
      landOnAcceptedInvitation(answer);
      return answer;
    },
    [applyAuthSession],
  );

  const updateUserContext = useCallback((user: User) => {
    setSession((current) => ({ ...current, user }));
    writeStoredUser(user);
  }, []);

  useEffect(() => {
    apiClient.setLogoutHandler(logoutContext);
    billingClient.setLogoutHandler(logoutContext);
    return () => {
      apiClient.setLogoutHandler(noLogout);
      billingClient.setLogoutHandler(noLogout);
    };
  }, [logoutContext]);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    if (readStoredUser() === null || readStoredToken() === null) return;
    void refreshCurrentUser();
    if (readStoredSessionId() === null) ensureUserSession(sessionGeneration());
  }, [refreshCurrentUser, ensureUserSession]);

  const value = useMemo<AuthState>(
    () => ({
      ...session,
      loginUser,
      loginUserWithToken,
      loginUserWithGoogle,
      applyAuthSession,
      logoutContext,
      updateUserContext,
      refreshCurrentUser,
    }),
    [
      session,
      loginUser,
      loginUserWithToken,
      loginUserWithGoogle,
      applyAuthSession,
      logoutContext,
      updateUserContext,
      refreshCurrentUser,
    ],
  );

  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth(): AuthState {
  const state = useContext(AuthContext);
  if (!state) throw new Error("useAuth must be used within an AuthProvider");
  return state;
}
