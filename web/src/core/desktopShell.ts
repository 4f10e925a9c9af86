// Whether the page runs inside the desktop shell, which injects its bridge object
// into every page it shows.

export const shellBridgeGlobal = "__OXEL_BRIDGE__";

export function isDesktopShell(): boolean {
  return typeof window !== "undefined" && shellBridgeGlobal in window;
}
