import { act, render, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setNavigator } from "../core/navigation";
import { AuthProvider, useAuth, type AuthState } from "../core/session/AuthProvider";
import { onSyncEvent } from "../offline/runSync";
import { answerApi } from "../test/apiAnswers";
import { ANA } from "../test/session";
import { SessionWork } from "./SessionWork";

function renderSessionWork(): { auth: AuthState | null } {
  const state: { auth: AuthState | null } = { auth: null };
  function Probe() {
    state.auth = useAuth();
    return null;
  }
  render(
    <AuthProvider>
      <Probe />
      <SessionWork />
    </AuthProvider>,
  );
  return state;
}

let stopEvents = () => undefined as unknown;
let syncRuns = 0;

beforeEach(() => {
  setNavigator(vi.fn());
  syncRuns = 0;
  stopEvents = onSyncEvent((event) => {
    if (event.tipo === "inicio") syncRuns += 1;
  });
});

afterEach(() => {
  stopEvents();
  setNavigator(null);
});

describe("the session's own work", () => {
  it("asks nothing signed out, synchronises once signed in and stops at sign-out", async () => {
    const seen = answerApi({
      "GET /sync": () => HttpResponse.json({ data: { seq: 1, full_refetch_required: false, resources: {} } }),
    });
    const state = renderSessionWork();
    window.dispatchEvent(new Event("online"));
    expect(syncRuns).toBe(0);

    act(() => state.auth?.applyAuthSession({ user: ANA, token: "token-ana" }));
    await waitFor(() => expect(seen.map((call) => `${call.method} ${call.path}`)).toContain("GET /sync"));

    act(() => state.auth?.logoutContext());
    await waitFor(() => expect(state.auth?.isAuthenticated).toBe(false));
    const runs = syncRuns;
    window.dispatchEvent(new Event("online"));
    document.dispatchEvent(new Event("visibilitychange"));
    expect(syncRuns).toBe(runs);
  });
});
