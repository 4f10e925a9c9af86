// Keeps the desktop window's title-bar colour in step with the page's effective theme.
// In a browser there is no title bar to colour, so this does nothing; the shell binding
// comes with the page's desktop bindings.

export function useSyncTitlebarColor(): void {
  // nothing to keep in step outside the desktop shell
}
