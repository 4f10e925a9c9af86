import { QueryClientProvider } from "@tanstack/react-query";
import { StrictMode, Suspense } from "react";
import { createRoot } from "react-dom/client";
import { BrowserRouter } from "react-router";
import { DialogProvider } from "./core/DialogProvider";
import { LanguageProvider } from "./core/i18n/LanguageProvider";
import "./core/i18n/translations";
import { NetworkProvider } from "./core/NetworkProvider";
import { PlanLimitDialog } from "./core/PlanLimitDialog";
import { FrameUserChannel } from "./core/realtime/FrameUserChannel";
import { queryClient } from "./core/query/queryClient";
import { AuthProvider, useAuth } from "./core/session/AuthProvider";
import { SplashScreen } from "./core/splash/SplashScreen";
import { ThemeProvider } from "./core/theme/ThemeProvider";
import { ThemeRouteRule } from "./core/theme/ThemeRouteRule";
import { Toaster } from "./core/toast";
import "./styles/main.css";

// Placeholder until the route table arrives: greets the signed-in user and follows
// their channel, as the application frame will.
function App() {
  const { user } = useAuth();
  return (
    <main>
      <FrameUserChannel />
      {user?.name ?? "Oxel"}
    </main>
  );
}

const root = document.getElementById("root");
if (!root) throw new Error("missing #root element");
createRoot(root).render(
  <StrictMode>
    <QueryClientProvider client={queryClient}>
      <NetworkProvider>
        <DialogProvider>
          {/* The least of the provider tree the session and theme need; the page boot completes it. */}
          <BrowserRouter>
            <AuthProvider>
              <LanguageProvider>
                <Suspense fallback={<SplashScreen />}>
                  <ThemeProvider>
                    <ThemeRouteRule />
                    <App />
                    <Toaster />
                    <PlanLimitDialog />
                  </ThemeProvider>
                </Suspense>
              </LanguageProvider>
            </AuthProvider>
          </BrowserRouter>
        </DialogProvider>
      </NetworkProvider>
    </QueryClientProvider>
  </StrictMode>,
);
