// The application component: prepares the offline store on the first mount, keeps the
// page-wide hooks running, and renders the provider tree with the session's own work.

import { useEffect } from "react";
import { prepareOfflineStore } from "../offline/offlineBoot";
import { useQueueCacheSync } from "../cards/data/useQueueCacheSync";
import { useServiceWorker } from "../core/serviceWorker";
import { AppFrame } from "./AppFrame";
import { AppProviders } from "./AppProviders";
import { SessionWork } from "./SessionWork";

export function App() {
  useEffect(() => prepareOfflineStore(), []);
  useServiceWorker();
  useQueueCacheSync();
  return (
    <AppProviders>
      <SessionWork />
      <AppFrame />
    </AppProviders>
  );
}
