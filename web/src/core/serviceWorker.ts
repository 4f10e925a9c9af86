// The service worker "/sw.js": registered at once with scope "/" where the page offers
// service workers (not on the shell's own asset scheme), checked for a new version every
// hour, told to skip waiting when one is installed, and followed by one reload when the new
// version takes control. Failures leave the page working without a worker.

import { useEffect } from "react";
import { shellAssetScheme } from "./shell/bridge";

export const SERVICE_WORKER_URL = "/sw.js";
export const UPDATE_CHECK_MS = 3_600_000;

let started = false;

function offersServiceWorkers(): boolean {
  return "serviceWorker" in navigator && window.location.protocol !== shellAssetScheme;
}

async function registerServiceWorker(): Promise<void> {
  const { Workbox } = await import("workbox-window");
  const workbox = new Workbox(SERVICE_WORKER_URL, { scope: "/", type: "classic" });
  let reloading = false;
  workbox.addEventListener("waiting", () => workbox.messageSkipWaiting());
  workbox.addEventListener("installed", (event) => {
    if (event.isExternal) workbox.messageSkipWaiting();
  });
  workbox.addEventListener("controlling", (event) => {
    if (!event.isUpdate || reloading) return;
    reloading = true;
    window.location.reload();
  });
  const registration = await workbox.register({ immediate: true });
  if (!registration) return;
  setInterval(() => void workbox.update().catch(() => undefined), UPDATE_CHECK_MS);
}

/** Registers the worker once for the page's life. */
export function useServiceWorker(): void {
  useEffect(() => {
    if (started || !offersServiceWorkers()) return;
    started = true;
    registerServiceWorker().catch(() => undefined);
  }, []);
}

/** Asks the current registration, when there is one, to look for a new version. */
export function checkForServiceWorkerUpdate(): void {
  if (!offersServiceWorkers()) return;
  navigator.serviceWorker
    .getRegistration()
    .then((registration) => registration?.update())
    .catch(() => undefined);
}
