// The navigation shell's pages in the route table. The home pages still show the
// not-found page; the layouts only render the route below them.

import { Outlet } from "react-router";

export {
  NotFoundPage as HomeLoadingPage,
  NotFoundPage as HomePage,
  NotFoundPage as HelpPage,
  NotFoundPage as NotificationsPage,
} from "../core/NotFoundPage";

export function SidebarLayout() {
  return <Outlet />;
}

export function EnterprisesLayout() {
  return <Outlet />;
}

export function MainLayout() {
  return <Outlet />;
}
