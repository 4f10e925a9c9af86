import { act, render, screen, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { useEffect, useState, type ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { offlineDb } from "../../offline/offlineDb";
import { answerApi } from "../../test/apiAnswers";
import { signIn } from "../../test/session";
import { apiClient } from "../http/clients";
import { fetchUserLanguage } from "../i18n/languageQuery";
import { useTabLeader } from "../notifications/centre/tabLeader";
import { setNavigator, type Navigator } from "../navigation";
import { queryClient } from "../query/queryClient";
import { fetchUserTheme } from "../theme/themeQuery";
import { toast, Toaster } from "../../kit/toast";
import { AuthProvider, useAuth, type AuthState } from "./AuthProvider";

const SESSION_EXPIRED = "Sessão expirada. Fazendo logout...";
const STORED_USER = { id: 1, name: "Ana", status: "away", away_type: "manual", dnd: true };

function storeSession({ sessionId = 3 }: { sessionId?: number | null } = {}) {
  signIn({ user: STORED_USER, sessionId, role: { role_name: "owner" } });
}

function storedJson(key: string): unknown {
  const text = window.localStorage.getItem(key);
  return text === null ? null : JSON.parse(text);
}

function renderAuth(writers: ReactNode = null) {
  const state: { current: AuthState | null } = { current: null };
  function Probe() {
    state.current = useAuth();
    return <p data-testid="user">{state.current.user?.name ?? "signed out"}</p>;
  }
  render(
    <AuthProvider>
      <Probe />
      {writers}
      <Toaster />
    </AuthProvider>,
  );
  return () => {
    if (!state.current) throw new Error("the provider has not rendered");
    return state.current;
  };
}

function storagesAreEmpty() {
  expect(window.localStorage.length).toBe(0);
  expect(window.sessionStorage.length).toBe(0);
}

let navigate: ReturnType<typeof vi.fn<Navigator>>;

beforeEach(() => {
  navigate = vi.fn<Navigator>();
  setNavigator(navigate);
});

afterEach(() => {
  setNavigator(null);
  toast.dismiss();
  queryClient.clear();
});

describe("start", () => {
  it("refreshes a stored session: presence merged, preferences stored, the device's session created", async () => {
    storeSession({ sessionId: null });
    const seen = answerApi({
      "GET /auth/me": () =>
        HttpResponse.json({
          id: 1,
          name: "Ana Souza",
          status: "online",
          preferences: { desktop_theme: "dark", language: "PT_br" },
          presence: { status: "busy", away_type: null, dnd: false },
          features: { notif_escalation_enabled: true },
        }),
      "GET /user-session": () => HttpResponse.json({ message: "none" }, { status: 404 }),
      "POST /user-session": () => HttpResponse.json({ data: { id: 7 } }),
    });
    const auth = renderAuth();

    expect(auth()).toMatchObject({ isAuthenticated: true, token: "token-ana", role: { role_name: "owner" } });
    await screen.findByText("Ana Souza");
    await waitFor(() => expect(auth().userSession).toBe(7));

    expect(auth().notifEscalationEnabled).toBe(true);
    expect(storedJson("user")).toEqual({ id: 1, name: "Ana Souza", status: "busy", away_type: null, dnd: false });
    expect(window.localStorage.getItem("preferredLanguage")).toBe("pt-BR");
    expect(window.localStorage.getItem("theme")).toBe("dark");
    expect(window.localStorage.getItem("user_session_id")).toBe("7");
    expect(seen.map((r) => [r.method, r.url.pathname, r.headers.get("X-App-Platform"), r.headers.get("X-App-Version")])).toEqual([
      ["GET", "/api/auth/me", "web", null],
      ["GET", "/api/user-session", "web", null],
      ["POST", "/api/user-session", "web", null],
    ]);
  });

  it.each([
    ["no presence", {}, { status: "away", away_type: "manual", dnd: true }],
    ["no presence and no presence fields", { status: undefined, away_type: undefined, dnd: undefined }, { away_type: null, dnd: false }],
    ["a partial presence", { presence: { status: "online" } }, { status: "online", away_type: "manual", dnd: true }],
  ])("takes what the refresh leaves out from the user record: %s", async (_case, extra, expected) => {
    storeSession();
    answerApi({ "GET /auth/me": () => HttpResponse.json({ ...STORED_USER, name: "Ana Souza", ...extra }) });
    renderAuth();
    await screen.findByText("Ana Souza");
    const stored = storedJson("user") as Record<string, unknown>;
    expect(stored).toMatchObject(expected);
    if (!("status" in expected)) expect(stored.status).toBeUndefined();
  });

  it("keeps the stored session when the API cannot be reached", async () => {
    storeSession();
    const before = { ...window.localStorage };
    answerApi({ "GET /auth/me": () => HttpResponse.error() });
    const auth = renderAuth();

    await expect(act(() => auth().refreshCurrentUser())).resolves.toEqual(STORED_USER);
    expect(auth()).toMatchObject({ isAuthenticated: true, user: STORED_USER, userSession: 3 });
    expect({ ...window.localStorage }).toEqual(before);
    expect(navigate).not.toHaveBeenCalled();
  });

  it.each([401, 403])("logs out without the expired-session toast when the server refuses the refresh with %i", async (status) => {
    storeSession();
    answerApi({ "GET /auth/me": () => HttpResponse.json({ message: "Unauthenticated." }, { status }) });
    const auth = renderAuth();

    await waitFor(() => expect(navigate).toHaveBeenCalledWith("/login", { replace: true }));
    await waitFor(() => expect(auth()).toMatchObject({ isAuthenticated: false, user: null, token: null, userSession: null, role: null }));
    await waitFor(storagesAreEmpty);
    expect(screen.queryByText(SESSION_EXPIRED)).not.toBeInTheDocument();
  });

  it.each([
    ["the text undefined", "undefined"],
    ["the text null", "null"],
    ["a broken record", "{"],
  ])("starts signed out when the stored user is %s", async (_case, text) => {
    signIn({ sessionId: null });
    // a damaged record cannot be stored through the session module
    window.localStorage.setItem("user", text);
    const seen = answerApi({});
    const auth = renderAuth();

    expect(auth()).toMatchObject({ isAuthenticated: false, user: null, token: "token-ana" });
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(seen).toEqual([]);
    expect(navigate).not.toHaveBeenCalled();
  });

  it("leaves the device's session unset when the server fails to give one, and does not ask again", async () => {
    storeSession({ sessionId: null });
    const seen = answerApi({
      "GET /auth/me": () => HttpResponse.json({ ...STORED_USER, name: "Ana Souza" }),
      "GET /user-session": () => HttpResponse.json({ message: "boom" }, { status: 500 }),
    });
    const auth = renderAuth();
    await screen.findByText("Ana Souza");
    await act(() => auth().refreshCurrentUser());

    expect(auth().userSession).toBeNull();
    expect(window.localStorage.getItem("user_session_id")).toBeNull();
    expect(seen.filter((r) => r.url.pathname === "/api/user-session").map((r) => r.method)).toEqual(["GET"]);
  });

  it("shares one request between refreshes made at the same time", async () => {
    storeSession();
    const seen = answerApi({ "GET /auth/me": () => HttpResponse.json({ ...STORED_USER, name: "Ana Souza" }) });
    const auth = renderAuth();
    const [first, second] = await act(() => Promise.all([auth().refreshCurrentUser(), auth().refreshCurrentUser()]));

    expect(first).toEqual(second);
    expect(seen).toHaveLength(1);
  });
});

describe("expired session on another request", () => {
  it("shows the toast, clears the storage and ends on /login", async () => {
    storeSession();
    answerApi({
      "GET /auth/me": () => HttpResponse.json({ ...STORED_USER, name: "Ana Souza" }),
      "GET /cards": () => HttpResponse.json({ message: "Unauthenticated." }, { status: 401 }),
    });
    const auth = renderAuth();
    await screen.findByText("Ana Souza");

    await act(() => apiClient.get("/cards").catch(() => undefined));

    expect(await screen.findByText(SESSION_EXPIRED)).toBeInTheDocument();
    expect(navigate).toHaveBeenCalledWith("/login", { replace: true });
    expect(auth().isAuthenticated).toBe(false);
    await waitFor(storagesAreEmpty);
  });
});

describe("logout", () => {
  function putUploadRecord(): Promise<void> {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open("oxel-uploads", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("uploads", { keyPath: "id" });
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const transaction = request.result.transaction("uploads", "readwrite");
        transaction.objectStore("uploads").put({ id: "upload-1" });
        transaction.oncomplete = () => {
          request.result.close();
          resolve();
        };
      };
    });
  }

  function countUploadRecords(): Promise<number> {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open("oxel-uploads");
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const count = request.result.transaction("uploads").objectStore("uploads").count();
        count.onsuccess = () => {
          request.result.close();
          resolve(count.result);
        };
      };
    });
  }

  it("clears both storages, the query cache, its persisted copy, the offline store and the uploads, sending nothing", async () => {
    storeSession();
    window.localStorage.setItem("theme", "dark");
    window.localStorage.setItem("preferredLanguage", "en");
    window.localStorage.setItem("oxel:card:last-tab", JSON.stringify({ "card-1": { tab: "comments", at: 1 } }));
    window.sessionStorage.setItem("selectedEnterprise", JSON.stringify({ id: 1, uuid: "e-1" }));
    queryClient.setQueryData(["environments", 1], [{ id: 4 }]);
    await offlineDb.queryCache.put({ key: "oxel-rq-cache", value: "{}" });
    await offlineDb.table("cards").put({ localId: "card-1", dirty: 1 });
    await offlineDb.table("pendingActions").put({ id: "action-1", chainKey: "card:1", status: "pending", seq: 1 });
    await putUploadRecord();
    const seen = answerApi({ "GET /auth/me": () => HttpResponse.json({ ...STORED_USER, name: "Ana Souza" }) });
    const auth = renderAuth();
    await screen.findByText("Ana Souza");
    seen.length = 0;

    act(() => auth().logoutContext());
    expect(navigate).toHaveBeenCalledWith("/login", { replace: true });
    expect(window.localStorage.getItem("token")).toBe("token-ana");
    await waitFor(storagesAreEmpty);
    await waitFor(async () => expect(await countUploadRecords()).toBe(0));

    expect(queryClient.getQueryCache().getAll()).toEqual([]);
    expect(await Promise.all(offlineDb.tables.map((table) => table.count()))).toEqual(offlineDb.tables.map(() => 0));
    expect(auth()).toMatchObject({ isAuthenticated: false, permissions: [], notifEscalationEnabled: false });
    expect(seen).toEqual([]);
  });

  it("drops a refresh that answers after the logout", async () => {
    storeSession();
    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => (release = resolve));
    let requested = false;
    answerApi({
      "GET /auth/me": async () => {
        requested = true;
        await held;
        return HttpResponse.json({ ...STORED_USER, name: "Ana Souza" });
      },
    });
    const auth = renderAuth();
    await waitFor(() => expect(requested).toBe(true));

    act(() => auth().logoutContext());
    await waitFor(storagesAreEmpty);
    release();

    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(auth().user).toBeNull();
    expect(window.localStorage.getItem("user")).toBeNull();
  });
});

describe("writers due at a 401 sign-out", () => {
  it("write nothing after the clearing: the theme's and the language's answers and the tab's claim", async () => {
    storeSession();
    const held: (() => void)[] = [];
    const hold = (body: Record<string, string>) => async () => {
      await new Promise<void>((resolve) => held.push(resolve));
      return HttpResponse.json(body);
    };
    answerApi({
      "GET /auth/me": () => HttpResponse.json({ ...STORED_USER, name: "Ana Souza" }),
      "GET /user-theme": hold({ desktop_theme: "dark" }),
      "GET /user-language": hold({ language: "pt-PT" }),
      "GET /cards": () => HttpResponse.json({ message: "Unauthenticated." }, { status: 401 }),
    });
    const focus = vi.spyOn(document, "hasFocus").mockReturnValue(false);
    let answers: Promise<unknown> = Promise.resolve();
    // A page still drawn for the session, as while the sign-in page loads.
    function Writers() {
      const [generation] = useState(useAuth().generation);
      useTabLeader(true, generation);
      useEffect(() => {
        answers = Promise.all([fetchUserTheme(generation), fetchUserLanguage(true, generation)]);
      }, [generation]);
      return null;
    }
    renderAuth(<Writers />);
    await screen.findByText("Ana Souza");
    await waitFor(() => expect(held).toHaveLength(2));

    await act(() => apiClient.get("/cards").catch(() => undefined));
    await waitFor(storagesAreEmpty);
    held.forEach((release) => release());
    await act(() => answers);
    focus.mockReturnValue(true);
    act(() => void window.dispatchEvent(new Event("focus")));

    storagesAreEmpty();
    focus.mockRestore();
  });
});

describe("sign-in", () => {
  const SIGN_IN_ANSWER = {
    user: { id: 2, name: "Bia" },
    token: "token-bia",
    role: "owner",
    user_session: { id: 9 },
    preferences: { desktop_theme: "system", language: "en_US" },
  };

  it("applies the answer to the state and the storage, and clears the tab's filter pauses", async () => {
    window.sessionStorage.setItem("env-filter-main-paused:4:kanban", "1");
    window.sessionStorage.setItem("selectedEnterprise", JSON.stringify({ uuid: "e-1" }));
    const seen = answerApi({ "POST /auth": () => HttpResponse.json(SIGN_IN_ANSWER) });
    const auth = renderAuth();

    await expect(act(() => auth().loginUser({ email: "bia@example.com", password: "x" }))).resolves.toBe(true);

    expect(auth()).toMatchObject({ user: SIGN_IN_ANSWER.user, token: "token-bia", role: "owner", userSession: 9, permissions: [] });
    expect(auth().isAuthenticated).toBe(true);
    expect({ ...window.localStorage }).toEqual({
      user: JSON.stringify(SIGN_IN_ANSWER.user),
      token: "token-bia",
      user_session_id: "9",
      permissions: "[]",
      theme: "system",
      preferredLanguage: "en-US",
    });
    expect({ ...window.sessionStorage }).toEqual({ role: '"owner"', selectedEnterprise: JSON.stringify({ uuid: "e-1" }) });
    const request = seen[0];
    expect(request?.headers.get("X-App-Platform")).toBe("web");
    expect(request?.headers.get("X-App-Version")).toBe("1.0.50");
    expect(navigate).not.toHaveBeenCalled();
  });

  it("lands on the invitations tab when the sign-in accepted an invitation, and names the desktop shell", async () => {
    vi.stubGlobal("__OXEL_BRIDGE__", {});
    const seen = answerApi({
      "POST /auth": () =>
        HttpResponse.json({ ...SIGN_IN_ANSWER, invite_accepted: true, invited_enterprise: { uuid: "e-2", name: "Acme" } }),
    });
    const auth = renderAuth();

    await act(() => auth().loginUser({ email: "bia@example.com", password: "x", invite: "inv-1" }));

    expect(navigate).toHaveBeenCalledWith("/manage-enterprises?tab=convites");
    expect(seen[0]?.headers.get("X-App-Platform")).toBe("desktop");
    vi.unstubAllGlobals();
  });

  it.each([
    ["a wrong password", { message: "Credenciais inválidas." }, false],
    ["a recoverable account", { can_recover: true, deleted_at: "2025-01-01", email: "bia@example.com" }, "rejects"],
    ["a social-only account", { code: "social_login_required" }, "rejects"],
  ])("answers %s", async (_case, body, outcome) => {
    answerApi({ "POST /auth": () => HttpResponse.json(body, { status: 401 }) });
    const auth = renderAuth();
    const signingIn = auth().loginUser({ email: "bia@example.com", password: "x" });

    if (outcome === "rejects") await expect(signingIn).rejects.toEqual(body);
    else await expect(signingIn).resolves.toBe(false);
    expect(auth().isAuthenticated).toBe(false);
    expect(window.localStorage.length).toBe(0);
  });

  it("rejects a failed code exchange with the normalised error and stays signed out", async () => {
    answerApi({ "POST /auth/exchange-code": () => HttpResponse.json({ message: "Código expirado." }, { status: 422 }) });
    const auth = renderAuth();

    await expect(auth().loginUserWithToken("code-1")).rejects.toEqual({
      status: 422,
      message: "Código expirado.",
      error: { message: "Código expirado." },
    });
    expect(auth().isAuthenticated).toBe(false);
  });
});

it("useAuth outside the provider throws", () => {
  function Orphan() {
    useAuth();
    return null;
  }
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  expect(() => render(<Orphan />)).toThrow("useAuth must be used within an AuthProvider");
});
