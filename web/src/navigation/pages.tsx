// The navigation shell's layouts in the route table; they only render the route below them.

import { Outlet } from "react-router";

export function SidebarLayout() {
  return <Outlet />;
}

export function EnterprisesLayout() {
  return <Outlet />;
}

export function MainLayout() {
  return <Outlet />;
}
