// Tracks whether the browser is online and tells the query cache, which pauses its
// fetches while offline and resumes them when the connection returns.

import { onlineManager } from "@tanstack/react-query";
import { createContext, useContext, useEffect, useState, type ReactNode } from "react";
import { toast } from "../kit/toast";

interface NetworkState {
  isOnline: boolean;
}

const NetworkContext = createContext<NetworkState | null>(null);

function browserOnline(): boolean {
  return typeof navigator === "undefined" ? true : navigator.onLine;
}

export function NetworkProvider({ children }: { children: ReactNode }) {
  const [isOnline, setIsOnline] = useState(browserOnline);

  useEffect(() => {
    onlineManager.setOnline(browserOnline());

    const goOnline = () => {
      setIsOnline(true);
      onlineManager.setOnline(true);
      toast.success("Você está online novamente!", { description: "Sua conexão foi restaurada." });
    };
    const goOffline = () => {
      setIsOnline(false);
      onlineManager.setOnline(false);
    };

    window.addEventListener("online", goOnline);
    window.addEventListener("offline", goOffline);
    return () => {
      window.removeEventListener("online", goOnline);
      window.removeEventListener("offline", goOffline);
    };
  }, []);

  return <NetworkContext.Provider value={{ isOnline }}>{children}</NetworkContext.Provider>;
}

export function useNetwork(): NetworkState {
  const state = useContext(NetworkContext);
  if (!state) throw new Error("useNetwork must be used within a NetworkProvider");
  return state;
}
