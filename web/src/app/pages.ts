// Every lazily loaded page of the route table, by area.

import { lazyPage } from "./lazyPage";

const admin = () => import("../admin/pages");
export const AdminLoginPage = lazyPage(admin, "AdminLoginPage");
export const AdminGuard = lazyPage(admin, "AdminGuard");
export const AdminLayout = lazyPage(admin, "AdminLayout");
export const AdminDashboardPage = lazyPage(admin, "AdminDashboardPage");
export const AdminAiSettingsPage = lazyPage(admin, "AdminAiSettingsPage");
export const AdminClientsPage = lazyPage(admin, "AdminClientsPage");
export const AdminWorkspacesPage = lazyPage(admin, "AdminWorkspacesPage");
export const AdminWorkspaceDetailPage = lazyPage(admin, "AdminWorkspaceDetailPage");
export const AdminReleasesPage = lazyPage(admin, "AdminReleasesPage");
export const AdminModelCategoriesPage = lazyPage(admin, "AdminModelCategoriesPage");
export const AdminModelCatalogPage = lazyPage(admin, "AdminModelCatalogPage");
export const AdminModelDetailPage = lazyPage(admin, "AdminModelDetailPage");

export const OpenPage = lazyPage(() => import("./OpenPage"), "OpenPage");

export const LoginPage = lazyPage(() => import("../auth/LoginPage"), "default");
export const GoogleCallbackPage = lazyPage(() => import("../auth/GoogleCallbackPage"), "default");
export const RecoverAccountPage = lazyPage(() => import("../auth/RecoverAccountPage"), "default");

const account = () => import("../auth/onboardingPages");
export const InvitePage = lazyPage(account, "InvitePage");
export const ReferralInvitePage = lazyPage(account, "ReferralInvitePage");
export const SignUpPage = lazyPage(account, "SignUpPage");
export const SignUpInvitePage = lazyPage(account, "SignUpInvitePage");
export const ForgotPasswordPage = lazyPage(account, "ForgotPasswordPage");
export const ResetPasswordPage = lazyPage(account, "ResetPasswordPage");
export const EmailVerifiedPage = lazyPage(account, "EmailVerifiedPage");
export const VerifyEmailPage = lazyPage(account, "VerifyEmailPage");
export const OnboardingLayout = lazyPage(account, "OnboardingLayout");
export const OnboardingStepPage = lazyPage(account, "OnboardingStepPage");
export const VerifiedAddressGuard = lazyPage(account, "VerifiedAddressGuard");
export const OnboardingGuard = lazyPage(account, "OnboardingGuard");
export const FirstEnterprisePage = lazyPage(account, "FirstEnterprisePage");
export const CheckoutSuccessPage = lazyPage(account, "CheckoutSuccessPage");

const navigation = () => import("../navigation/pages");
export const HomeLoadingPage = lazyPage(navigation, "HomeLoadingPage");
export const HomePage = lazyPage(navigation, "HomePage");
export const HelpPage = lazyPage(navigation, "HelpPage");
export const NotificationsPage = lazyPage(navigation, "NotificationsPage");
export const SidebarLayout = lazyPage(navigation, "SidebarLayout");
export const EnterprisesLayout = lazyPage(navigation, "EnterprisesLayout");
export const MainLayout = lazyPage(navigation, "MainLayout");

const environments = () => import("../environments/pages");
export const TemplateGalleryPage = lazyPage(environments, "TemplateGalleryPage");
export const TemplateDetailPage = lazyPage(environments, "TemplateDetailPage");
export const EnvironmentsPage = lazyPage(environments, "EnvironmentsPage");
export const TrashPage = lazyPage(environments, "TrashPage");
export const FolderPage = lazyPage(environments, "FolderPage");
export const KanbanPage = lazyPage(environments, "KanbanPage");
export const CalendarViewPage = lazyPage(environments, "CalendarViewPage");
export const GalleryViewPage = lazyPage(environments, "GalleryViewPage");
export const TimelineViewPage = lazyPage(environments, "TimelineViewPage");
export const ListViewPage = lazyPage(environments, "ListViewPage");
export const ChartsViewPage = lazyPage(environments, "ChartsViewPage");
export const DataGridPage = lazyPage(environments, "DataGridPage");

const cards = () => import("../cards/pages");
export const MyTasksListPage = lazyPage(cards, "MyTasksListPage");
export const MyTasksCalendarPage = lazyPage(cards, "MyTasksCalendarPage");
export const MyTasksRecurringPage = lazyPage(cards, "MyTasksRecurringPage");
export const TaskPage = lazyPage(cards, "TaskPage");

export const UploadsPage = lazyPage(() => import("../offline/pages"), "UploadsPage");
export const NotesPage = lazyPage(() => import("../notes/pages"), "NotesPage");

export const ChatPage = lazyPage(() => import("../chat/pages/ChatPage"), "default");
export const ChatDirectoriesPage = lazyPage(() => import("../chat/pages/ChatDirectoriesPage"), "default");
export const ChatDirectoryListPage = lazyPage(() => import("../chat/pages/ChatDirectoryListPage"), "default");

const whatsapp = () => import("../whatsapp/pages");
export const WhatsAppInboxPage = lazyPage(whatsapp, "WhatsAppInboxPage");
export const EnvironmentWhatsAppInboxPage = lazyPage(whatsapp, "EnvironmentWhatsAppInboxPage");
export const WhatsAppSettingsPage = lazyPage(whatsapp, "WhatsAppSettingsPage");
export const AiAgentsPage = lazyPage(whatsapp, "AiAgentsPage");
export const AiAgentDetailPage = lazyPage(whatsapp, "AiAgentDetailPage");

const connections = () => import("../connections/pages");
export const FormSuccessPage = lazyPage(connections, "FormSuccessPage");
export const ConnectionInvitePage = lazyPage(connections, "ConnectionInvitePage");
export const FormsSettingsPage = lazyPage(connections, "FormsSettingsPage");
export const ImportsPage = lazyPage(connections, "ImportsPage");
export const ExportsPage = lazyPage(connections, "ExportsPage");
export const OxelConnectPage = lazyPage(connections, "OxelConnectPage");
export const OxelConnectDetailPage = lazyPage(connections, "OxelConnectDetailPage");
export const WebhooksPage = lazyPage(connections, "WebhooksPage");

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
