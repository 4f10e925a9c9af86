import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it } from "vitest";
import { DialogProvider, useDialog } from "./DialogProvider";

const wrapper = ({ children }: { children: ReactNode }) => <DialogProvider>{children}</DialogProvider>;

describe("DialogProvider", () => {
  it("keeps one dialog at a time and runs the close callback while the dialog is still there", () => {
    const { result } = renderHook(() => useDialog(), { wrapper });
    act(() => result.current.openDialog({ kind: "first" }));
    act(() => result.current.openDialog({ kind: "second" }));
    expect(result.current.activeDialog).toEqual({ kind: "second" });

    let seenByCallback: unknown;
    act(() => result.current.closeDialog(() => (seenByCallback = result.current.activeDialog)));
    expect(seenByCallback).toEqual({ kind: "second" });
    expect(result.current.activeDialog).toBeNull();
  });

  it("keeps a function as the dialog instead of calling it", () => {
    const { result } = renderHook(() => useDialog(), { wrapper });
    const render = () => null;
    act(() => result.current.openDialog(render));
    expect(result.current.activeDialog).toBe(render);
  });

  it("refuses to be used outside its provider", () => {
    expect(() => renderHook(() => useDialog())).toThrow("useDialog must be used inside <DialogProvider>");
  });
});
