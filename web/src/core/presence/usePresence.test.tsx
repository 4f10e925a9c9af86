import { renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell } from "../../test/fakeShell";
import { nextSessionGeneration } from "../session/sessionGeneration";
import { ACTIVITY_THROTTLE_MS, IDLE_CHANNEL, IDLE_POLL_MS, IDLE_THRESHOLD_MS, startBrowserIdleDetector } from "./idleDetection";
import { HEARTBEAT_MS, usePresence } from "./usePresence";

const beats = vi.hoisted(() => ({ states: [] as string[], disconnects: 0 }));
vi.mock("./presenceApi", () => ({
  sendHeartbeat: (state: string) => beats.states.push(state),
  sendDisconnect: () => beats.disconnects++,
}));

// Channels of one name reach each other at once, as the tabs of one browser do.
class FakeChannel {
  static open: FakeChannel[] = [];
  private listeners = new Set<(event: MessageEvent) => void>();
  constructor(readonly name: string) {
    FakeChannel.open.push(this);
  }
  postMessage(data: unknown): void {
    for (const other of FakeChannel.open) {
      if (other !== this && other.name === this.name) other.listeners.forEach((listener) => listener(new MessageEvent("message", { data })));
    }
  }
  addEventListener(_type: "message", listener: (event: MessageEvent) => void): void {
    this.listeners.add(listener);
  }
  removeEventListener(_type: "message", listener: (event: MessageEvent) => void): void {
    this.listeners.delete(listener);
  }
  close(): void {
    FakeChannel.open = FakeChannel.open.filter((channel) => channel !== this);
  }
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "Date"] });
  vi.setSystemTime(1_000_000);
  beats.states = [];
  beats.disconnects = 0;
  FakeChannel.open = [];
  vi.stubGlobal("BroadcastChannel", FakeChannel);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const settle = () => vi.advanceTimersByTimeAsync(0);

/** The states with repeats in a row dropped. */
const collapsed = (states: string[]) => states.filter((state, index) => state !== states[index - 1]);

describe("usePresence inside the shell", () => {
  it.each<[string, unknown[], string[]]>([
    ["just under the threshold stays active", [1799, 1799], ["active"]],
    ["the threshold turns idle with one heartbeat", [1800, 4000], ["active", "idle"]],
    ["input again turns active", [1800, 3], ["active", "idle", "active"]],
    ["a failure changes nothing", ["fail", 1800], ["active", "idle"]],
    ["an answer that is no number counts as a failure", ["1800", null, 1800], ["active", "idle"]],
  ])("%s", async (_case, answers, expected) => {
    const queue = [...answers];
    installFakeShell({
      get_idle_seconds: () => {
        const next = queue.shift();
        if (next === "fail") throw "no idle time";
        return next;
      },
    });
    renderHook(() => usePresence(true));
    await settle();
    for (let poll = 1; poll < answers.length; poll++) await vi.advanceTimersByTimeAsync(IDLE_POLL_MS);
    // the periodic heartbeats, the first one and one per change
    expect(collapsed(beats.states)).toEqual(expected);
    expect(beats.states).toHaveLength(answers.length - 1 + expected.length);
  });

  it("hands over to the browser detector for good on a negative answer", async () => {
    const shell = installFakeShell({ get_idle_seconds: -1 });
    renderHook(() => usePresence(true));
    await settle();
    await vi.advanceTimersByTimeAsync(IDLE_POLL_MS * 3);
    expect(shell.callsOf("get_idle_seconds")).toHaveLength(1);
    beats.states = [];
    await vi.advanceTimersByTimeAsync(IDLE_THRESHOLD_MS - IDLE_POLL_MS * 3);
    expect(beats.states).toContain("idle");
  });
});

describe("usePresence in a browser", () => {
  it("beats at once, every 30 seconds and when the page comes into view, and disconnects on unload", async () => {
    const onVisible = vi.fn();
    const { rerender } = renderHook(({ enabled }) => usePresence(enabled, onVisible), { initialProps: { enabled: true } });
    expect(beats.states).toEqual(["active"]);
    await vi.advanceTimersByTimeAsync(HEARTBEAT_MS * 2);
    expect(beats.states).toHaveLength(3);
    document.dispatchEvent(new Event("visibilitychange"));
    expect(onVisible).toHaveBeenCalledOnce();
    window.dispatchEvent(new Event("beforeunload"));
    expect(beats.disconnects).toBe(1);

    rerender({ enabled: false });
    const sent = beats.states.length;
    await vi.advanceTimersByTimeAsync(IDLE_THRESHOLD_MS);
    window.dispatchEvent(new Event("beforeunload"));
    expect(beats.states).toHaveLength(sent);
    expect(beats.disconnects).toBe(1);
    expect(FakeChannel.open).toEqual([]);
  });
});

describe("usePresence at sign-out", () => {
  it("sends no heartbeat due after its session ended, though still enabled", async () => {
    renderHook(() => usePresence(true));
    expect(beats.states).toEqual(["active"]);
    nextSessionGeneration();
    await vi.advanceTimersByTimeAsync(HEARTBEAT_MS * 2);
    document.dispatchEvent(new Event("visibilitychange"));
    expect(beats.states).toEqual(["active"]);
  });
});

describe("startBrowserIdleDetector", () => {
  it("counts one activity per 5 seconds, shares it with the other tabs and turns idle after 30 minutes", async () => {
    const otherTab = new BroadcastChannel(IDLE_CHANNEL);
    const received: unknown[] = [];
    otherTab.addEventListener("message", (event) => received.push(event.data));
    const flags: boolean[] = [];
    const stop = startBrowserIdleDetector((idle) => flags.push(idle));

    window.dispatchEvent(new MouseEvent("mousemove"));
    await vi.advanceTimersByTimeAsync(ACTIVITY_THROTTLE_MS - 1);
    window.dispatchEvent(new MouseEvent("mousemove"));
    expect(received).toEqual([{ type: "activity" }]);
    expect(flags).toEqual([false]);

    await vi.advanceTimersByTimeAsync(IDLE_THRESHOLD_MS - ACTIVITY_THROTTLE_MS);
    otherTab.postMessage({ type: "activity" });
    otherTab.postMessage({ type: "something else" });
    await vi.advanceTimersByTimeAsync(IDLE_THRESHOLD_MS - 1);
    expect(flags).toEqual([false, false]);
    expect(received).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(flags).toEqual([false, false, true]);

    stop();
    window.dispatchEvent(new KeyboardEvent("keydown"));
    expect(flags).toHaveLength(3);
    expect(FakeChannel.open).toEqual([otherTab]);
  });
});
