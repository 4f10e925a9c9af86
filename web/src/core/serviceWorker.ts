// The service worker's registration. Registers nothing until the service worker is built.

export function useServiceWorker(): void {
  // no service worker yet
}
