// The application-wide providers, outermost first. A provider may use every provider
// outside it and none inside it, so the order decides what each one can see.

import { DndContext } from "@dnd-kit/core";
import { PersistQueryClientProvider } from "@tanstack/react-query-persist-client";
import { NuqsAdapter } from "nuqs/adapters/react-router/v7";
import { Suspense, type ReactNode } from "react";
import { BrowserRouter } from "react-router";
import { AdminAuthProvider } from "../admin/session/AdminAuthProvider";
import { ChatProvider } from "../chat/ChatProvider";
import { EnvironmentMembersProvider } from "../environments/environmentSharing";
import { FolderProvider } from "../environments/environmentFolders";
import { queryCachePersistOptions } from "../offline/queryCachePersistence";
import { SyncToast } from "../offline/SyncToast";
import { UploadQueueProvider } from "../offline/UploadQueueProvider";
import { PlanProvider } from "../settings/PlanProvider";
import { DeepLinkListener } from "../core/DeepLinkListener";
import { ExportEnvironmentDialog } from "../connections/ExportEnvironmentDialog";
import { DialogProvider } from "../core/DialogProvider";
import { EnterpriseContextProvider } from "../core/enterprise/EnterpriseContextProvider";
import { EnvironmentProvider } from "../core/currentEnvironment/EnvironmentProvider";
import { LanguageProvider } from "../core/i18n/LanguageProvider";
import { LinkInterceptor } from "../core/LinkInterceptor";
import { NetworkProvider } from "../core/NetworkProvider";
import { NotificationProvider } from "../core/notifications/NotificationProvider";
import { queryClient } from "../core/query/queryClient";
import { AuthProvider } from "../core/session/AuthProvider";
import { SplashScreen } from "../core/splash/SplashScreen";

export function AppProviders({ children }: { children: ReactNode }) {
  return (
    <PersistQueryClientProvider client={queryClient} persistOptions={queryCachePersistOptions}>
      <NetworkProvider>
        <SyncToast />
        <DialogProvider>
          <ExportEnvironmentDialog />
          <BrowserRouter>
            <LinkInterceptor />
            <DeepLinkListener />
            <NuqsAdapter>
              <AdminAuthProvider>
                <AuthProvider>
                  <PlanProvider>
                    <EnterpriseContextProvider>
                      <ChatProvider>
                        <NotificationProvider>
                          <LanguageProvider>
                            <FolderProvider>
                              <EnvironmentProvider>
                                <UploadQueueProvider>
                                  <Suspense fallback={<SplashScreen />}>
                                    <DndContext>
                                      <EnvironmentMembersProvider>{children}</EnvironmentMembersProvider>
                                    </DndContext>
                                  </Suspense>
                                </UploadQueueProvider>
                              </EnvironmentProvider>
                            </FolderProvider>
                          </LanguageProvider>
                        </NotificationProvider>
                      </ChatProvider>
                    </EnterpriseContextProvider>
                  </PlanProvider>
                </AuthProvider>
              </AdminAuthProvider>
            </NuqsAdapter>
          </BrowserRouter>
        </DialogProvider>
      </NetworkProvider>
    </PersistQueryClientProvider>
  );
}
