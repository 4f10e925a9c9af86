// The admin console's pages in the route table. Until the console is built its pages
// show the not-found page; the guard and the layout only render the route below them.

import { Outlet } from "react-router";

export {
  NotFoundPage as AdminLoginPage,
  NotFoundPage as AdminDashboardPage,
  NotFoundPage as AdminAiSettingsPage,
  NotFoundPage as AdminClientsPage,
  NotFoundPage as AdminWorkspacesPage,
  NotFoundPage as AdminWorkspaceDetailPage,
  NotFoundPage as AdminReleasesPage,
  NotFoundPage as AdminModelCategoriesPage,
  NotFoundPage as AdminModelCatalogPage,
  NotFoundPage as AdminModelDetailPage,
} from "../core/NotFoundPage";

export function AdminGuard() {
  return <Outlet />;
}

export function AdminLayout() {
  return <Outlet />;
}
