// The application-wide providers, outermost first. A provider may use every provider
// outside it and none inside it, so the order decides what each one can see.

import { DndContext } from "@dnd-kit/core";
import { PersistQueryClientProvider } from "@tanstack/react-query-persist-client";
import { NuqsAdapter } from "nuqs/adapters/react-router/v7";
import { Suspense, type ReactNode } from "react";
import { BrowserRouter } from "react-router";
import { AdminAuthProvider } from "../../admin/AdminAuthProvider";
import { ChatProvider } from "../../chat/ChatProvider";
import { EnvironmentMembersProvider } from "../../environments/EnvironmentMembersProvider";
import { FolderProvider } from "../../environments/FolderProvider";
import { queryCachePersistOptions } from "../../offline/queryCachePersistence";
import { SyncToast } from "../../offline/SyncToast";
import { UploadQueueProvider } from "../../offline/UploadQueueProvider";
import { PlanProvider } from "../../settings/PlanProvider";
import { DeepLinkListener } from "../DeepLinkListener";
import { DialogProvider } from "../DialogProvider";
import { EnterpriseContextProvider } from "../enterprise/EnterpriseContextProvider";
import { EnterpriseProvider } from "../enterprise/EnterpriseProvider";
import { EnvironmentProvider } from "../environment/EnvironmentProvider";
import { LanguageProvider } from "../i18n/LanguageProvider";
import { LinkInterceptor } from "../LinkInterceptor";
import { NetworkProvider } from "../NetworkProvider";
import { NotificationProvider } from "../notifications/NotificationProvider";
import { queryClient } from "../query/queryClient";
import { AuthProvider } from "../session/AuthProvider";
import { SplashScreen } from "../splash/SplashScreen";

export function AppProviders({ children }: { children: ReactNode }) {
  return (
    <PersistQueryClientProvider client={queryClient} persistOptions={queryCachePersistOptions}>
      <NetworkProvider>
        <SyncToast />
        <DialogProvider>
          <BrowserRouter>
            <LinkInterceptor />
            <DeepLinkListener />
            <NuqsAdapter>
              <AdminAuthProvider>
                <AuthProvider>
                  <PlanProvider>
                    <EnterpriseProvider>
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
                    </EnterpriseProvider>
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
