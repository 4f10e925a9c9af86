import { act, waitFor } from "@testing-library/react";
import { describe, expect, it, onTestFinished, vi } from "vitest";
import { installFakeShell } from "../../../test/fakeShell";
import { CLOSE_TASK_DETAILS_EVENT, useNotificationClickRouting, useOpenNotificationRoute } from "./routing";
import { CURRENT, OTHER, renderWithRouting } from "./testing";

vi.mock("../../session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 5 } }) }));

const WINDOW_STEPS = ["plugin:window|unminimize", "plugin:window|show", "plugin:window|set_focus"];

function countClosings(): () => number {
  let count = 0;
  const listener = () => count++;
  window.addEventListener(CLOSE_TASK_DETAILS_EVENT, listener);
  onTestFinished(() => window.removeEventListener(CLOSE_TASK_DETAILS_EVENT, listener));
  return () => count;
}

describe("openNotificationRoute", () => {
  it.each([
    ["another enterprise of the user's: splash from the current one", `/c/${OTHER.uuid}/chat?x=1`, 1],
    ["the current enterprise: no splash", `/c/${CURRENT.uuid}/chat`, 0],
    ["an enterprise the user is not in: no splash", "/c/33333333-3333-4333-8333-333333333333/chat", 0],
    ["a route of no enterprise", "/notifications", 0],
  ])("%s", async (_case, route, splashes) => {
    const closings = countClosings();
    const rendered = renderWithRouting(() => useOpenNotificationRoute());
    await act(() => rendered.result.current(route));
    expect(rendered.location()).toBe(route);
    expect(closings()).toBe(1);
    expect(rendered.splash).toHaveBeenCalledTimes(splashes);
    if (splashes) expect(rendered.splash).toHaveBeenCalledWith({ from: CURRENT, to: OTHER });
  });

  it.each(["", "//elsewhere.test/x", "https://elsewhere.test/", "javascript:alert(1)"])("does nothing for the refused route %j", async (route) => {
    const closings = countClosings();
    const rendered = renderWithRouting(() => useOpenNotificationRoute());
    await act(() => rendered.result.current(route));
    expect(rendered.location()).toBe("/start");
    expect(closings()).toBe(0);
    expect(rendered.splash).not.toHaveBeenCalled();
  });
});

describe("useNotificationClickRouting", () => {
  it("awaits each window step in order, then opens the route", async () => {
    let releaseUnminimize = () => {};
    const shell = installFakeShell({
      "plugin:window|unminimize": () => new Promise<void>((resolve) => (releaseUnminimize = resolve)),
      "plugin:window|show": null,
      "plugin:window|set_focus": null,
    });
    const rendered = renderWithRouting(() => useNotificationClickRouting());
    act(() => shell.emit("chat-notification-clicked", `/c/${OTHER.uuid}/chat`));
    await waitFor(() => expect(shell.calls.map((call) => call.command)).toEqual(WINDOW_STEPS.slice(0, 1)));
    expect(rendered.location()).toBe("/start");
    releaseUnminimize();
    await waitFor(() => expect(rendered.location()).toBe(`/c/${OTHER.uuid}/chat`));
    expect(shell.calls.map((call) => call.command)).toEqual(WINDOW_STEPS);
    expect(rendered.splash).toHaveBeenCalledOnce();
  });

  it("a failing step skips the rest and the route still opens", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const shell = installFakeShell({ "plugin:window|unminimize": null, "plugin:window|set_focus": null });
    const rendered = renderWithRouting(() => useNotificationClickRouting());
    act(() => shell.emit("chat-notification-clicked", "/notifications"));
    await waitFor(() => expect(rendered.location()).toBe("/notifications"));
    expect(shell.calls.map((call) => call.command)).toEqual(WINDOW_STEPS.slice(0, 2));
    expect(logged).toHaveBeenCalledWith("[ChatNotif] Erro ao focar janela:", expect.anything());
  });

  it("ignores an empty route and stops listening at unmount", async () => {
    const shell = installFakeShell({});
    const { unmount } = renderWithRouting(() => useNotificationClickRouting());
    act(() => shell.emit("chat-notification-clicked", ""));
    await Promise.resolve();
    expect(shell.calls).toEqual([]);
    expect(shell.listenerCount("chat-notification-clicked")).toBe(1);
    unmount();
    expect(shell.listenerCount("chat-notification-clicked")).toBe(0);
  });
});
