// The application component: starts the offline store and its queue on the first
// mount, keeps the page-wide hooks running, and renders the provider tree.

import { useEffect } from "react";
import { startOfflineStore } from "../offline/offlineBoot";
import { useIncrementalSync } from "../offline/useIncrementalSync";
import { useQueueCacheSync } from "../cards/data/useQueueCacheSync";
import { useServiceWorker } from "../core/serviceWorker";
import { AppFrame } from "./AppFrame";
import { AppProviders } from "./AppProviders";

export function App() {
  useEffect(() => startOfflineStore(), []);
  useServiceWorker();
  useQueueCacheSync();
  useIncrementalSync();
  return (
    <AppProviders>
      <AppFrame />
    </AppProviders>
  );
}
