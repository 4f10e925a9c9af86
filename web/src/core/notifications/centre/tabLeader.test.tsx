import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell } from "../../../test/fakeShell";
import { nextSessionGeneration, sessionGeneration } from "../../session/sessionGeneration";
import { pageTabId } from "./tabId";
import { TAB_LEADER_KEY, useTabLeader } from "./tabLeader";

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("useTabLeader", () => {
  it.each([
    ["a browser tab leaves another tab's stored id the leader", false],
    ["the desktop shell's page leads whatever id an earlier run left", true],
  ])("%s while unfocused", (_case, inShell) => {
    if (inShell) installFakeShell();
    window.localStorage.setItem(TAB_LEADER_KEY, "earlier-tab");
    vi.spyOn(document, "hasFocus").mockReturnValue(false);
    const { result } = renderHook(() => useTabLeader(true, sessionGeneration()));
    expect(result.current()).toBe(inShell);
    expect(window.localStorage.getItem(TAB_LEADER_KEY)).toBe("earlier-tab");
  });

  it.each([
    ["with BroadcastChannel", false],
    ["without BroadcastChannel", true],
  ])("takes the lead when its window gains focus, %s", (_case, withoutChannel) => {
    if (withoutChannel) vi.stubGlobal("BroadcastChannel", undefined);
    window.localStorage.setItem(TAB_LEADER_KEY, "earlier-tab");
    const focus = vi.spyOn(document, "hasFocus").mockReturnValue(false);
    const { result } = renderHook(() => useTabLeader(true, sessionGeneration()));
    focus.mockReturnValue(true);
    act(() => void window.dispatchEvent(new Event("focus")));
    expect(result.current()).toBe(true);
    expect(window.localStorage.getItem(TAB_LEADER_KEY)).toBe(pageTabId());
  });

  it("leads nothing signed out, and a sign-out removes its stored id even after a late claim", () => {
    const focus = vi.spyOn(document, "hasFocus").mockReturnValue(true);
    const { result, rerender } = renderHook(({ signedIn }) => useTabLeader(signedIn, sessionGeneration()), { initialProps: { signedIn: true } });
    expect(window.localStorage.getItem(TAB_LEADER_KEY)).toBe(pageTabId());
    // the sign-out clears the storage, and the focused page claims again before the user is gone
    window.localStorage.clear();
    act(() => void window.dispatchEvent(new Event("focus")));
    rerender({ signedIn: false });
    expect([result.current(), window.localStorage.getItem(TAB_LEADER_KEY)]).toEqual([false, null]);
    act(() => void window.dispatchEvent(new Event("focus")));
    expect(window.localStorage.getItem(TAB_LEADER_KEY)).toBeNull();
    focus.mockReturnValue(false);
  });

  it("claims nothing once its session has ended, though the page still draws it signed in", () => {
    const focus = vi.spyOn(document, "hasFocus").mockReturnValue(false);
    const generation = sessionGeneration();
    renderHook(() => useTabLeader(true, generation));
    // the sign-out has begun and cleared the storage; the signed-out page is not drawn yet
    nextSessionGeneration();
    window.localStorage.clear();
    focus.mockReturnValue(true);
    act(() => void window.dispatchEvent(new Event("focus")));
    expect(window.localStorage.getItem(TAB_LEADER_KEY)).toBeNull();
  });

  it("gives up the stored id when its page is hidden while leading", () => {
    vi.spyOn(document, "hasFocus").mockReturnValue(true);
    const { result } = renderHook(() => useTabLeader(true, sessionGeneration()));
    act(() => void window.dispatchEvent(new Event("pagehide")));
    expect([result.current(), window.localStorage.getItem(TAB_LEADER_KEY)]).toEqual([false, null]);
  });
});
