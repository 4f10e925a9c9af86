// The page's reload, apart so that tests can watch it.

export function reloadPage(): void {
  window.location.reload();
}
