// Every lazily loaded page of the route table, by area. A page that is not built yet is
// the not-found page until the area's page exists.

import { KANBAN_VIEW, VIEW_KINDS, type ViewKind } from "../environments/pages";
import { lazyPage } from "./lazyPage";

const NotBuilt = lazyPage(() => import("./notBuiltPage"), "NotBuiltPage");

function viewPage({ loadPage }: ViewKind) {
  return loadPage ? lazyPage(async () => ({ Page: await loadPage() }), "Page") : NotBuilt;
}

export const AdminLoginPage = lazyPage(() => import("../admin/login/AdminLoginPage"), "AdminLoginPage");
export const AdminGuard = lazyPage(() => import("../admin/frame/AdminGuard"), "AdminGuard");
export const AdminLayout = lazyPage(() => import("../admin/frame/AdminLayout"), "AdminLayout");
export const AdminDashboardPage = lazyPage(() => import("../admin/dashboard/AdminDashboardPage"), "AdminDashboardPage");
export const AdminAiSettingsPage = lazyPage(() => import("../admin/aiSettings/AdminAiSettingsPage"), "AdminAiSettingsPage");
export const AdminClientsPage = lazyPage(() => import("../admin/clients/AdminClientsPage"), "AdminClientsPage");
export const AdminWorkspacesPage = lazyPage(() => import("../admin/workspaces/AdminWorkspacesPage"), "AdminWorkspacesPage");
export const AdminWorkspaceDetailPage = lazyPage(() => import("../admin/workspaces/AdminWorkspaceDetailPage"), "AdminWorkspaceDetailPage");
export const AdminReleasesPage = lazyPage(() => import("../admin/releases/AdminReleasesPage"), "AdminReleasesPage");
export const AdminModelCategoriesPage = lazyPage(() => import("../admin/categories/AdminModelCategoriesPage"), "AdminModelCategoriesPage");
export const AdminModelCatalogPage = lazyPage(() => import("../admin/catalog/AdminModelCatalogPage"), "AdminModelCatalogPage");
export const AdminModelDetailPage = lazyPage(() => import("../admin/catalog/AdminModelDetailPage"), "AdminModelDetailPage");

export const OpenPage = lazyPage(() => import("./OpenPage"), "OpenPage");

export const LoginPage = lazyPage(() => import("../auth/LoginPage"), "default");
export const GoogleCallbackPage = lazyPage(() => import("../auth/GoogleCallbackPage"), "default");
export const RecoverAccountPage = lazyPage(() => import("../auth/RecoverAccountPage"), "default");

export const InvitePage = lazyPage(() => import("../auth/invitation/InvitePage"), "default");
export const ReferralInvitePage = lazyPage(() => import("../auth/signUp/ReferralInvitePage"), "default");
export const SignUpPage = lazyPage(() => import("../auth/signUp/SignUpPage"), "default");
export const SignUpInvitePage = lazyPage(() => import("../auth/signUp/SignUpInvitePage"), "default");
export const ForgotPasswordPage = lazyPage(() => import("../auth/passwordReset/ForgotPasswordPage"), "default");
export const ResetPasswordPage = lazyPage(() => import("../auth/passwordReset/ResetPasswordPage"), "default");
export const EmailVerifiedPage = lazyPage(() => import("../auth/verification/EmailVerifiedPage"), "default");
export const VerifyEmailPage = lazyPage(() => import("../auth/verification/VerifyEmailPage"), "default");
export const OnboardingLayout = lazyPage(() => import("../auth/onboarding/OnboardingLayout"), "OnboardingLayout");
export const OnboardingStepPage = lazyPage(() => import("../auth/onboarding/OnboardingStepPage"), "OnboardingStepPage");
export const VerifiedAddressGuard = lazyPage(() => import("../auth/verification/VerifiedAddressGuard"), "VerifiedAddressGuard");
export const OnboardingGuard = lazyPage(() => import("../auth/onboarding/OnboardingGuard"), "OnboardingGuard");
export const FirstEnterprisePage = lazyPage(() => import("../auth/enterprise/FirstEnterprisePage"), "default");
export const CheckoutSuccessPage = lazyPage(() => import("../auth/enterprise/CheckoutSuccessPage"), "default");

const navigation = () => import("../navigation/pages");
export const HomeLoadingPage = lazyPage(navigation, "HomeLoadingPage");
export const HomePage = lazyPage(navigation, "HomePage");
export const HelpPage = lazyPage(navigation, "HelpPage");
export const NotificationsPage = lazyPage(navigation, "NotificationsPage");
export const SidebarLayout = lazyPage(navigation, "SidebarLayout");
export const EnterprisesLayout = lazyPage(navigation, "EnterprisesLayout");
export const MainLayout = lazyPage(navigation, "MainLayout");

export const TemplateGalleryPage = NotBuilt;
export const TemplateDetailPage = NotBuilt;
export const EnvironmentsPage = NotBuilt;
export const TrashPage = NotBuilt;
export const FolderPage = NotBuilt;
export const KanbanPage = viewPage(KANBAN_VIEW);
/** Every view kind with its page, in the registry's order. */
export const VIEW_PAGES = VIEW_KINDS.map((kind) => ({ kind, Page: kind === KANBAN_VIEW ? KanbanPage : viewPage(kind) }));
export const DataGridPage = NotBuilt;

export const MyTasksListPage = NotBuilt;
export const MyTasksCalendarPage = NotBuilt;
export const MyTasksRecurringPage = NotBuilt;
export const TaskPage = lazyPage(() => import("../cards/pages"), "TaskPage");

export const UploadsPage = lazyPage(() => import("../offline/pages"), "UploadsPage");
export const NotesPage = NotBuilt;

export const ChatPage = lazyPage(() => import("../chat/pages/ChatPage"), "default");
export const ChatDirectoriesPage = lazyPage(() => import("../chat/pages/ChatDirectoriesPage"), "default");
export const ChatDirectoryListPage = lazyPage(() => import("../chat/pages/ChatDirectoryListPage"), "default");

export const WhatsAppInboxPage = NotBuilt;
export const EnvironmentWhatsAppInboxPage = NotBuilt;
export const WhatsAppSettingsPage = NotBuilt;
export const AiAgentsPage = NotBuilt;
export const AiAgentDetailPage = NotBuilt;

export const FormSuccessPage = NotBuilt;
export const ConnectionInvitePage = NotBuilt;
export const FormsSettingsPage = NotBuilt;
export const ImportsPage = NotBuilt;
export const ExportsPage = NotBuilt;
export const OxelConnectPage = NotBuilt;
export const OxelConnectDetailPage = NotBuilt;
export const WebhooksPage = NotBuilt;

export const UserProfilePage = lazyPage(() => import("../settings/pages/UserProfilePage"), "default");
export const AutomationsPage = lazyPage(() => import("../settings/pages/AutomationsPage"), "default");
export const MemberProfilePage = lazyPage(() => import("../settings/pages/MemberProfilePage"), "default");
export const SettingsLayout = lazyPage(() => import("../settings/pages/SettingsLayout"), "default");
export const SettingsInformationPage = lazyPage(() => import("../settings/pages/SettingsInformationPage"), "default");
export const SettingsWorkspacePage = lazyPage(() => import("../settings/pages/SettingsWorkspacePage"), "default");
export const SettingsMembersPage = lazyPage(() => import("../settings/pages/SettingsMembersPage"), "default");
export const SettingsConsumptionPage = lazyPage(() => import("../settings/pages/SettingsConsumptionPage"), "default");
export const SettingsTransactionsPage = lazyPage(() => import("../settings/pages/SettingsTransactionsPage"), "default");
export const SettingsDangerZonePage = lazyPage(() => import("../settings/pages/SettingsDangerZonePage"), "default");
export const ManageEnterprisesPage = lazyPage(() => import("../settings/pages/ManageEnterprisesPage"), "default");
export const RecoverEnterprisePage = lazyPage(() => import("../settings/pages/RecoverEnterprisePage"), "default");
