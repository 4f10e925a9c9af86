import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useTabTitleBlink } from "./tabTitleBlink";

interface Props {
  userId: number | null;
  total: number;
}

function renderBlink(path: string, initialProps: Props) {
  const wrapper = ({ children }: { children: ReactNode }) => <MemoryRouter initialEntries={[path]}>{children}</MemoryRouter>;
  return renderHook(({ userId, total }: Props) => useTabTitleBlink(userId, total), { wrapper, initialProps });
}

const tick = () => act(() => vi.advanceTimersByTime(1_000));

/** The titles of the next ticks. */
function titlesOver(ticks: number): string[] {
  const titles: string[] = [];
  for (let count = 0; count < ticks; count++) {
    tick();
    titles.push(document.title);
  }
  return titles;
}

beforeEach(() => {
  vi.useFakeTimers();
  document.title = "Oxel";
});

afterEach(() => vi.useRealTimers());

describe("useTabTitleBlink", () => {
  it.each([
    [120, "(99+) Novas Notificações"],
    [99, "(99+) Novas Notificações"],
    [2, "(2) Novas Notificações"],
    [1, "(1) Nova Notificação"],
  ])("blinks %i unread as %j and puts the title back when they are read", (total, text) => {
    const { rerender } = renderBlink("/c/x/board", { userId: 5, total });
    expect(titlesOver(3)).toEqual([text, "Oxel", text]);
    rerender({ userId: 5, total: 0 });
    expect(document.title).toBe("Oxel");
    expect(titlesOver(2)).toEqual(["Oxel", "Oxel"]);
  });

  it("starts no blink on a chat page, and stops at sign-out", () => {
    renderBlink("/c/x/chat/1/messages", { userId: 5, total: 3 });
    expect(titlesOver(2)).toEqual(["Oxel", "Oxel"]);
    const { rerender } = renderBlink("/c/x/board", { userId: 5, total: 3 });
    tick();
    rerender({ userId: null, total: 3 });
    expect(document.title).toBe("Oxel");
  });

  it("remembers the title without its leading count, and a title the page sets during the blink", async () => {
    document.title = "(4) Oxel";
    const { unmount } = renderBlink("/c/x/board", { userId: 5, total: 3 });
    expect(titlesOver(2)).toEqual(["(3) Novas Notificações", "Oxel"]);
    document.title = "Quadro";
    await act(() => Promise.resolve());
    expect(titlesOver(2)).toEqual(["(3) Novas Notificações", "Quadro"]);
    tick();
    unmount();
    expect(document.title).toBe("Quadro");
  });

  it("counts unread inbox items until a reset or a sign-out", () => {
    const { result, rerender } = renderBlink("/c/x/board", { userId: 5, total: 0 });
    act(() => {
      result.current.increment();
      result.current.increment();
    });
    expect(result.current.unreadCount).toBe(2);
    act(() => result.current.reset());
    expect(result.current.unreadCount).toBe(0);
    act(() => result.current.increment());
    rerender({ userId: null, total: 0 });
    expect(result.current.unreadCount).toBe(0);
    rerender({ userId: 5, total: 0 });
    expect(result.current.unreadCount).toBe(0);
  });
});
