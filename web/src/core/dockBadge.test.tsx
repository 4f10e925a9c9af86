import { renderHook, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { installFakeShell } from "../test/fakeShell";
import { registerDockBadgeSource, useDockBadge } from "./dockBadge";

const source = { label: null as string | null };
registerDockBadgeSource(() => source.label);

describe("useDockBadge", () => {
  it("sends the label at mount and whenever it changes", async () => {
    const shell = installFakeShell({ set_dock_badge: null });
    source.label = "2";
    const { rerender } = renderHook(() => useDockBadge());
    await waitFor(() => expect(shell.callsOf("set_dock_badge")).toEqual([{ label: "2" }]));
    source.label = null;
    rerender();
    await waitFor(() => expect(shell.callsOf("set_dock_badge")).toEqual([{ label: "2" }, { label: null }]));
  });

  it("logs a refused badge", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => undefined);
    installFakeShell({});
    source.label = "●";
    renderHook(() => useDockBadge());
    await waitFor(() => expect(logged).toHaveBeenCalledWith("set_dock_badge failed:", expect.objectContaining({ message: "command set_dock_badge not found" })));
  });
});
