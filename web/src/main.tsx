import { QueryClientProvider, useQuery } from "@tanstack/react-query";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { DialogProvider } from "./core/DialogProvider";
import { apiClient } from "./core/http/clients";
import { NetworkProvider } from "./core/NetworkProvider";
import { PlanLimitDialog } from "./core/PlanLimitDialog";
import { queryClient } from "./core/query/queryClient";
import { queryKeys } from "./core/query/queryKeys";
import { storedToken } from "./core/storage";
import { Toaster } from "./core/toast";

// Placeholder until the session and route table arrive: greets the stored session's user.
function App() {
  const currentUser = useQuery({
    queryKey: queryKeys.user(),
    queryFn: () => apiClient.get<{ name?: string }>("/auth/me").then((answer) => answer.data),
    enabled: storedToken() !== null,
  });
  return <main>{currentUser.data?.name ?? "Oxel"}</main>;
}

const root = document.getElementById("root");
if (!root) throw new Error("missing #root element");
createRoot(root).render(
  <StrictMode>
    <QueryClientProvider client={queryClient}>
      <NetworkProvider>
        <DialogProvider>
          <App />
          <Toaster />
          <PlanLimitDialog />
        </DialogProvider>
      </NetworkProvider>
    </QueryClientProvider>
  </StrictMode>,
);
