// The page's one route table: every address, the guard and layout around it, the page
// it shows, and the addresses that only lead elsewhere.

import { memo, Suspense, type ComponentType, type ReactNode } from "react";
import { Navigate, Route, Routes } from "react-router";
import { EnterpriseRoute } from "../core/enterprise/EnterpriseRoute";
import { useEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { ChatSkeleton, DashboardSkeleton, NotesSkeleton, PageSpinner } from "../kit/feedback/skeletons";
import { KANBAN_VIEW } from "../environments/pages";
import { CHAT_VARIANTS } from "../chat/chat";
import { ProfileEnterpriseRedirect, ProfileTabRedirect, StartPageRedirect, TaskAddressRewrite } from "./addressRewrites";
import { AuthGuard } from "./AuthGuard";
import { NotFoundPage } from "../core/NotFoundPage";
import * as Page from "./pages";
import { RoleGuard } from "./RoleGuard";
import { useRole } from "../core/enterprise/useRole";

const ONBOARDING_STEPS = ["welcome", "usage-type", "enterprise", "invite", "environment", "plan", "tips"];
const CHAT_TABS = ["messages", "files", "scheduled", "search"];

/** A page inside its own suspense boundary, with the skeleton of its kind. */
function withFallback(PageComponent: ComponentType, fallback: ReactNode) {
  return (
    <Suspense fallback={fallback}>
      <PageComponent />
    </Suspense>
  );
}

function KanbanWithTask() {
  return (
    <>
      <TaskAddressRewrite />
      {withFallback(Page.KanbanPage, KANBAN_VIEW.fallback)}
    </>
  );
}

function viewElement({ kind, Page: ViewPage }: (typeof Page.VIEW_PAGES)[number]) {
  return kind === KANBAN_VIEW ? <KanbanWithTask /> : withFallback(ViewPage, kind.fallback);
}

function ScrollingPanel({ children }: { children: ReactNode }) {
  return <div className="min-h-0 flex-1 overflow-y-auto">{children}</div>;
}

const redirect = (to: string) => <Navigate to={to} replace />;

function adminRoutes() {
  return (
    <>
      <Route path="/admin/login" element={<Page.AdminLoginPage />} />
      <Route path="/admin" element={<Page.AdminGuard />}>
        <Route element={<Page.AdminLayout />}>
          <Route index element={redirect("/admin/dashboard")} />
          <Route path="dashboard" element={<Page.AdminDashboardPage />} />
          <Route path="ai-agent" element={<Page.AdminAiSettingsPage />} />
          <Route path="clientes" element={redirect("/admin/clientes/todos")} />
          <Route path="clientes/:status" element={<Page.AdminClientsPage />} />
          <Route path="espacos" element={<Page.AdminWorkspacesPage />} />
          <Route path="espacos/:uuid" element={<Page.AdminWorkspaceDetailPage />} />
          <Route path="releases" element={<Page.AdminReleasesPage />} />
          <Route path="models">
            <Route index element={redirect("/admin/models/categories")} />
            <Route path="categories" element={<Page.AdminModelCategoriesPage />} />
            <Route path="catalog">
              <Route index element={<Page.AdminModelCatalogPage />} />
              <Route path=":model_id" element={<Page.AdminModelDetailPage />} />
            </Route>
          </Route>
        </Route>
      </Route>
    </>
  );
}

function publicRoutes() {
  return (
    <>
      <Route path="/index.html" element={<StartPageRedirect />} />
      <Route path="/open" element={<Page.OpenPage />} />
      <Route path="/invite/:uuid" element={<Page.InvitePage />} />
      <Route path="/invite-ref/:code" element={<Page.ReferralInvitePage />} />
      <Route path="/login" element={<Page.LoginPage />} />
      <Route path="/login/:enterprise_uuid" element={<Page.LoginPage />} />
      <Route path="/recover-account/:uuid/:token" element={<Page.RecoverAccountPage />} />
      <Route path="/sign-up" element={<Page.SignUpPage />} />
      <Route path="/sign-up/invite/:uuid" element={<Page.SignUpInvitePage />} />
      <Route path="/forgot-password" element={<Page.ForgotPasswordPage />} />
      <Route path="/reset-password" element={<Page.ResetPasswordPage />} />
      <Route path="/form/success" element={<Page.FormSuccessPage />} />
      <Route path="/email-verified" element={<Page.EmailVerifiedPage />} />
      <Route path="/auth/callback" element={<Page.GoogleCallbackPage />} />
    </>
  );
}

function chatRoutes() {
  const chatPage = withFallback(Page.ChatPage, <ChatSkeleton />);
  return (
    <Route path="chat">
      <Route index element={chatPage} />
      <Route path="scheduled" element={chatPage} />
      <Route path=":chat_id" element={chatPage}>
        <Route index element={redirect("messages")} />
        {CHAT_TABS.map((tab) => (
          <Route key={tab} path={tab} />
        ))}
      </Route>
      <Route path="directories" element={<Page.ChatDirectoriesPage />}>
        <Route index element={redirect("people")} />
        {CHAT_VARIANTS.map((variant) => (
          <Route key={variant} path={variant} element={<Page.ChatDirectoryListPage variant={variant} />} />
        ))}
      </Route>
    </Route>
  );
}

function settingsRoutes(isOwner: boolean) {
  return (
    <Route path="settings" element={<Page.SettingsLayout />}>
      <Route index element={redirect("information")} />
      <Route path="information" element={<Page.SettingsInformationPage />} />
      {isOwner && <Route path="workspace" element={<Page.SettingsWorkspacePage />} />}
      <Route path="members" element={<Page.SettingsMembersPage />} />
      <Route path="consumption" element={<Page.SettingsConsumptionPage />} />
      <Route path="forms" element={<Page.FormsSettingsPage />} />
      <Route path="transactions" element={<Page.SettingsTransactionsPage />} />
      <Route path="imports" element={<Page.ImportsPage />} />
      <Route path="exports" element={<Page.ExportsPage />} />
      <Route path="oxel-connect" element={<Page.OxelConnectPage />} />
      <Route path="oxel-connect/:connectionUuid" element={<Page.OxelConnectDetailPage />} />
      <Route path="whatsapp" element={<Page.WhatsAppSettingsPage />} />
      <Route path="ai-agents" element={<Page.AiAgentsPage />} />
      <Route path="ai-agents/:aiAgentId" element={<Page.AiAgentDetailPage />} />
      <Route path="webhooks" element={<Page.WebhooksPage />} />
      {isOwner && <Route path="danger-zone" element={<Page.SettingsDangerZonePage />} />}
    </Route>
  );
}

function taskRoutes() {
  return (
    <>
      <Route path={`t/:task_id/${KANBAN_VIEW.segment}`} element={<KanbanWithTask />} />
      <Route path="t/:task_id/card" element={<Page.TaskPage />} />
    </>
  );
}

function environmentRoutes() {
  return (
    <Route path="e/:environment_id">
      {Page.VIEW_PAGES.map((view) => (
        <Route key={view.kind.segment} path={`${view.kind.segment}/:viewId?`} element={viewElement(view)} />
      ))}
      <Route path="whatsapp/:contactId?" element={<Page.EnvironmentWhatsAppInboxPage />} />
      {taskRoutes()}
    </Route>
  );
}

function enterpriseRoutes(isOwner: boolean) {
  return (
    <Route path="/c/:enterprise_id" element={<EnterpriseRoute />}>
      <Route path="models" element={<Page.TemplateGalleryPage />} />
      <Route path="models/:model_id" element={<Page.TemplateDetailPage />} />
      <Route index element={withFallback(Page.HomePage, <DashboardSkeleton />)} />
      <Route path="my-tasks">
        <Route index element={redirect("list")} />
        <Route path="list" element={<Page.MyTasksListPage />} />
        <Route path="calendar" element={<Page.MyTasksCalendarPage />} />
        <Route path="recurring" element={<Page.MyTasksRecurringPage />} />
      </Route>
      <Route path="notes" element={withFallback(Page.NotesPage, <NotesSkeleton />)} />
      {chatRoutes()}
      <Route path="environments" element={<Page.EnvironmentsPage />} />
      <Route
        path="help"
        element={
          <ScrollingPanel>
            <Page.HelpPage />
          </ScrollingPanel>
        }
      />
      <Route path="whatsapp/:contactId?" element={<Page.WhatsAppInboxPage />} />
      <Route path="notification" element={<Page.NotificationsPage />} />
      <Route path="profile">
        <Route path="affiliates" element={redirect("../profile-user?tab=affiliates")} />
        <Route path="profile-user" element={<Page.UserProfilePage />} />
        <Route path="password" element={<ProfileTabRedirect tab="seguranca" />} />
      </Route>
      <Route path="uploads" element={<Page.UploadsPage />} />
      <Route element={<RoleGuard />}>
        <Route path="trash" element={<Page.TrashPage />} />
        {settingsRoutes(isOwner)}
        <Route path="profile/profile-enterprise/*" element={<ProfileEnterpriseRedirect />} />
        <Route path="profile/automation" element={<Page.AutomationsPage />} />
        <Route path="member/:user_id" element={<Page.MemberProfilePage />} />
      </Route>
      <Route path="language" element={<ProfileTabRedirect tab="idioma" />} />
      <Route path="f/:folder_id" element={<Page.FolderPage />} />
      {environmentRoutes()}
      {taskRoutes()}
      <Route path="grid" element={<Page.DataGridPage />} />
      {/* Unknown addresses of an enterprise still open it: an owner-only route appears once the role is known. */}
      <Route path="*" element={<NotFoundPage />} />
    </Route>
  );
}

function signedInRoutes(isOwner: boolean) {
  return (
    <Route element={<AuthGuard />}>
      <Route path="/onboarding" element={<Page.OnboardingLayout />}>
        {ONBOARDING_STEPS.map((step) => (
          <Route key={step} path={step} element={<Page.OnboardingStepPage />} />
        ))}
        {/* The layout moves an address that names no step to the right one. */}
        <Route path="*" element={null} />
      </Route>
      <Route path="/verify-email" element={<Page.VerifyEmailPage />} />
      <Route element={<Page.VerifiedAddressGuard />}>
        <Route element={<Page.OnboardingGuard />}>
          <Route path="/" element={<Page.HomeLoadingPage />} />
          <Route path="/c" element={<Page.HomeLoadingPage />} />
          <Route element={<Page.EnterprisesLayout />}>
            <Route path="/manage-enterprises" element={<Page.ManageEnterprisesPage />} />
            <Route path="/manage-enterprises/recover/:uuid" element={<Page.RecoverEnterprisePage />} />
            <Route path="/connection-invite/:uuid" element={<Page.ConnectionInvitePage />} />
          </Route>
          <Route element={<Page.MainLayout />}>
            <Route path="/onboarding/enterprise" element={<Page.FirstEnterprisePage />} />
            <Route path="/success" element={<Page.CheckoutSuccessPage />} />
          </Route>
          <Route element={<Page.SidebarLayout />}>{enterpriseRoutes(isOwner)}</Route>
        </Route>
      </Route>
    </Route>
  );
}

// Drawn again only when the role changes: a new table would draw every page element again, and
// the enterprise context, read here for the role, changes many times while a page starts.
const RouteTable = memo(function RouteTable({ isOwner }: { isOwner: boolean }) {
  return (
    <Suspense fallback={<PageSpinner />}>
      <Routes>
        {adminRoutes()}
        {publicRoutes()}
        {signedInRoutes(isOwner)}
        <Route path="*" element={<NotFoundPage />} />
      </Routes>
    </Suspense>
  );
});

export function AppRoutes() {
  const { enterprise } = useEnterpriseContext();
  const { isOwner } = useRole(enterprise?.id);
  return <RouteTable isOwner={isOwner} />;
}
