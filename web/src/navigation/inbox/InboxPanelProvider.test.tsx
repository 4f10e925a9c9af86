import { act, render, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { InboxPanelProvider, useInboxPanel } from "./InboxPanelProvider";

describe("the inbox panel state", () => {
  it("opens, toggles and closes", () => {
    const { result } = renderHook(useInboxPanel, { wrapper: InboxPanelProvider });
    expect(result.current.isOpen).toBe(false);
    act(() => result.current.toggle());
    expect(result.current.isOpen).toBe(true);
    act(() => result.current.open());
    act(() => result.current.toggle());
    expect(result.current.isOpen).toBe(false);
    act(() => result.current.open());
    act(() => result.current.close());
    expect(result.current.isOpen).toBe(false);
  });

  it("throws outside its provider", () => {
    function Outside() {
      useInboxPanel();
      return null;
    }
    expect(() => render(<Outside />)).toThrow("useInboxPanel must be used within InboxPanelProvider");
  });
});
