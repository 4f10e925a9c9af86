import { act, render, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../core/query/queryClient";
import { RECONNECTED_EVENT } from "../core/realtime/connectionWatch";
import { testTranslations } from "../kit/testing/renderKit";
import { toast } from "../kit/toast";
import { I18nextProvider } from "react-i18next";
import { noteServerSeq, resetServerSeqClock, setCursorInMemory } from "./serverSeqClock";
import { SyncToast } from "./SyncToast";
import { useIncrementalSync } from "./useIncrementalSync";
import type { SyncEvent } from "./runSync";

const sync = vi.hoisted(() => ({
  runSync: vi.fn(() => Promise.resolve({ tipo: "sincronizado", seq: 1, mudou: false })),
  listeners: new Set<(event: SyncEvent) => void>(),
  handler: null as null | (() => Promise<void> | void),
}));

vi.mock("./runSync", () => ({
  runSync: sync.runSync,
  setFullRefetchHandler: (handler: () => Promise<void>) => {
    sync.handler = handler;
  },
  onSyncEvent: (listener: (event: SyncEvent) => void) => {
    sync.listeners.add(listener);
    return () => sync.listeners.delete(listener);
  },
}));

const emit = (event: SyncEvent) => act(() => sync.listeners.forEach((listener) => listener(event)));

beforeEach(() => {
  vi.useFakeTimers();
  resetServerSeqClock();
  sync.runSync.mockClear();
});

afterEach(() => vi.useRealTimers());

describe("synchronisation triggers", () => {
  it("runs at mount, when visible, online and reconnected, and stops on unmount", () => {
    const { unmount } = renderHook(() => useIncrementalSync(true));
    expect(sync.runSync).toHaveBeenCalledTimes(1);

    document.dispatchEvent(new Event("visibilitychange"));
    window.dispatchEvent(new Event("online"));
    window.dispatchEvent(new Event(RECONNECTED_EVENT));
    expect(sync.runSync).toHaveBeenCalledTimes(4);

    unmount();
    window.dispatchEvent(new Event(RECONNECTED_EVENT));
    noteServerSeq({ seq: 5 });
    vi.advanceTimersByTime(1000);
    expect(sync.runSync).toHaveBeenCalledTimes(4);
  });

  it("runs nothing signed out, starts with the session and stops at its end", () => {
    const { rerender } = renderHook(({ signedIn }) => useIncrementalSync(signedIn), { initialProps: { signedIn: false } });
    const triggers = () => {
      document.dispatchEvent(new Event("visibilitychange"));
      window.dispatchEvent(new Event("online"));
      window.dispatchEvent(new Event(RECONNECTED_EVENT));
      noteServerSeq({ seq: 500 });
      vi.advanceTimersByTime(1000);
    };
    triggers();
    expect(sync.runSync).not.toHaveBeenCalled();

    rerender({ signedIn: true });
    expect(sync.runSync).toHaveBeenCalledTimes(1);

    rerender({ signedIn: false });
    triggers();
    expect(sync.runSync).toHaveBeenCalledTimes(1);
  });

  it("runs once 800 ms after the last of a burst of answers ahead of the cursor", () => {
    renderHook(() => useIncrementalSync(true));
    sync.runSync.mockClear();
    for (const seq of [101, 102, 103, 104, 105]) {
      expect(noteServerSeq({ seq })).toBe(true);
      vi.advanceTimersByTime(20);
    }
    vi.advanceTimersByTime(779);
    expect(sync.runSync).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(sync.runSync).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["not above the cursor", { seq: 100 }],
    ["below the cursor", { seq: "99" }],
    ["no seq", { card: {} }],
    ["a list", [{ seq: 200 }]],
    ["seq zero", { seq: 0 }],
  ])("schedules nothing for an answer with a seq %s", (_name, answer) => {
    renderHook(() => useIncrementalSync(true));
    sync.runSync.mockClear();
    setCursorInMemory(100);
    expect(noteServerSeq(answer)).toBe(false);
    vi.advanceTimersByTime(2000);
    expect(sync.runSync).not.toHaveBeenCalled();
  });

  it("refetches the four board families in order on a full refetch", async () => {
    renderHook(() => useIncrementalSync(true));
    const invalidated: unknown[] = [];
    vi.spyOn(queryClient, "invalidateQueries").mockImplementation(async (filters) => void invalidated.push(filters?.queryKey));
    await sync.handler?.();
    expect(invalidated).toEqual([["environment-board"], ["pipeline-cards-by-column"], ["pipelines-cards"], ["cardDataV2"]]);
  });
});

describe("synchronisation toast", () => {
  it("shows the same text in both languages while a run goes and at least 500 ms, a new start cancelling a pending hide", () => {
    const loading = vi.spyOn(toast, "loading");
    const dismiss = vi.spyOn(toast, "dismiss");
    render(
      <I18nextProvider i18n={testTranslations("en")}>
        <SyncToast />
      </I18nextProvider>,
    );

    emit({ tipo: "inicio" });
    expect(loading).toHaveBeenCalledWith("Sincronizando…", expect.objectContaining({ id: "syncing" }));
    emit({ tipo: "fim", resultado: { tipo: "adiado", motivo: "sem-rede" } });
    vi.advanceTimersByTime(499);
    expect(dismiss).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(dismiss).toHaveBeenCalledTimes(1);

    emit({ tipo: "inicio" });
    vi.advanceTimersByTime(300);
    emit({ tipo: "fim", resultado: { tipo: "sincronizado", seq: 2, mudou: false } });
    emit({ tipo: "inicio" });
    vi.advanceTimersByTime(1000);
    expect(dismiss).toHaveBeenCalledTimes(1);
    expect(loading).toHaveBeenCalledTimes(2);

    emit({ tipo: "fim", resultado: { tipo: "sincronizado", seq: 2, mudou: false } });
    expect(dismiss).toHaveBeenCalledTimes(2);
  });
});
