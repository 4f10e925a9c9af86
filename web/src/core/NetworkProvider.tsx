// Tracks whether the page is online and tells the query cache, which pauses its fetches
// while offline and resumes them when the connection returns. Online is the browser's
// flag, followed through its events, or an answer of the service since the last network
// failure (networkState.ts): a page the service answers is never shown offline.

import { onlineManager } from "@tanstack/react-query";
import { createContext, useContext, useEffect, useState, useSyncExternalStore, type ReactNode } from "react";
import { useAsRef } from "../kit/hooks/useAsRef";
import { toast } from "../kit/toast";
import { onServiceReachChange, reportNetworkFailure, serviceAnswered } from "./networkState";

interface NetworkState {
  isOnline: boolean;
}

const NetworkContext = createContext<NetworkState | null>(null);

function browserOnline(): boolean {
  return typeof navigator === "undefined" ? true : navigator.onLine;
}

// The query cache follows this provider only, not the browser's events of its own.
const followNoEvents = () => undefined;

export function NetworkProvider({ children }: { children: ReactNode }) {
  const [browser, setBrowser] = useState(browserOnline);
  const answered = useSyncExternalStore(onServiceReachChange, serviceAnswered);
  const isOnline = browser || answered;
  const shownOnline = useAsRef(isOnline);

  useEffect(() => {
    onlineManager.setEventListener(followNoEvents);
  }, []);

  useEffect(() => {
    onlineManager.setOnline(isOnline);
  }, [isOnline]);

  useEffect(() => {
    const goOnline = () => {
      if (!shownOnline.current) toast.success("Você está online novamente!", { description: "Sua conexão foi restaurada." });
      setBrowser(true);
    };
    const goOffline = () => {
      reportNetworkFailure();
      setBrowser(false);
    };
    window.addEventListener("online", goOnline);
    window.addEventListener("offline", goOffline);
    return () => {
      window.removeEventListener("online", goOnline);
      window.removeEventListener("offline", goOffline);
    };
  }, [shownOnline]);

  return <NetworkContext.Provider value={{ isOnline }}>{children}</NetworkContext.Provider>;
}

export function useNetwork(): NetworkState {
  const state = useContext(NetworkContext);
  if (!state) throw new Error("useNetwork must be used within a NetworkProvider");
  return state;
}
