// The navigation shell's layouts in the route table. The enterprise frame is the sidebar
// layout; the others only render the route below them.

import { Outlet } from "react-router";

export { SidebarLayout } from "./frame/SidebarLayout";
export { HomeLoadingPage } from "./home/HomeLoadingPage";

export function EnterprisesLayout() {
  return <Outlet />;
}

export function MainLayout() {
  return <Outlet />;
}
