// What runs for a signed-in session only, started with it and stopped at sign-out: the
// incremental synchronisation and the action queue's runs. Signed out (the sign-in page),
// the page asks the server for nothing of theirs.

import { useEffect } from "react";
import { useAuth } from "../core/session/AuthProvider";
import { startOfflineStore } from "../offline/offlineBoot";
import { useIncrementalSync } from "../offline/useIncrementalSync";

export function SessionWork() {
  const { isAuthenticated } = useAuth();
  useIncrementalSync(isAuthenticated);
  useEffect(() => (isAuthenticated ? startOfflineStore() : undefined), [isAuthenticated]);
  return null;
}
