// The visible page: the theme, the user's realtime updates, the route table (with the chat
// search in its page headers) and the task details beside it, and the layers above
// everything (toasts, plan-limit dialog, enterprise-switch splash).

import { useLocation } from "react-router";
import { CreateTaskRequestMount } from "../cards/createTask";
import { SelectedCardProvider } from "../cards/SelectedCardProvider";
import { TaskDetailsMount } from "../cards/TaskDetailsMount";
import { TaskDetailsProvider } from "../cards/TaskDetailsProvider";
import { ChatReadStateUpdates } from "../chat/ChatReadStateUpdates";
import { HeaderChatSearch } from "../chat/HeaderChatSearch";
import { ScheduledNoticeProvider } from "../chat/ScheduledNoticeProvider";
import { EnterprisePreferencesProvider } from "../core/enterprise/EnterprisePreferencesProvider";
import { PlanLimitDialog } from "../settings/PlanLimitDialog";
import { EnterpriseSwitchSplash } from "../core/enterprise/EnterpriseSwitchSplash";
import { HeaderSearchProvider } from "../kit/page/headerSearch";
import { TooltipProvider } from "../kit/ui/tooltip";
import { FrameUserChannel } from "../core/realtime/FrameUserChannel";
import { AppRoutes } from "./AppRoutes";
import { useSupportWidget } from "../core/supportWidget";
import { ThemeProvider } from "../core/theme/ThemeProvider";
import { ThemeRouteRule } from "../core/theme/ThemeRouteRule";
import { Toaster } from "../kit/toast";
import { LazyOfflineBoundary } from "./LazyOfflineBoundary";

export function AppFrame() {
  useSupportWidget();
  const { pathname } = useLocation();
  return (
    <div data-slot="app-frame" className="flex h-dvh flex-col overflow-hidden">
      <ThemeProvider>
        <ThemeRouteRule />
        <FrameUserChannel />
        <ChatReadStateUpdates />
        <TooltipProvider delayDuration={200}>
          <ScheduledNoticeProvider>
            <SelectedCardProvider>
              <EnterprisePreferencesProvider>
                <TaskDetailsProvider>
                  <div className="flex min-h-0 flex-1 flex-col overflow-y-auto">
                    <LazyOfflineBoundary resetKey={pathname}>
                      <HeaderSearchProvider search={<HeaderChatSearch />}>
                        <AppRoutes />
                      </HeaderSearchProvider>
                    </LazyOfflineBoundary>
                  </div>
                  <LazyOfflineBoundary resetKey={pathname}>
                    <TaskDetailsMount />
                  </LazyOfflineBoundary>
                  <LazyOfflineBoundary resetKey={pathname}>
                    <CreateTaskRequestMount />
                  </LazyOfflineBoundary>
                </TaskDetailsProvider>
              </EnterprisePreferencesProvider>
            </SelectedCardProvider>
          </ScheduledNoticeProvider>
        </TooltipProvider>
        <Toaster />
        <PlanLimitDialog />
        <EnterpriseSwitchSplash />
      </ThemeProvider>
    </div>
  );
}
