// The frame of every console page but the sign-in: the side menu and the page area. Console
// pages have no header search.

import { Suspense } from "react";
import { Outlet } from "react-router";
import { PageSpinner } from "../../kit/feedback/skeletons";
import { HeaderSearchProvider } from "../../kit/page/headerSearch";
import { SidebarInset, SidebarProvider, SidebarTrigger } from "../../kit/ui/sidebar";
import { AdminSideMenu } from "./AdminSideMenu";

export function AdminLayout() {
  return (
    <SidebarProvider>
      <AdminSideMenu />
      <SidebarInset className="min-w-0">
        {/* On phones the menu is a drawer: its trigger sits above the page. */}
        <SidebarTrigger className="m-2 md:hidden" />
        <HeaderSearchProvider search={null}>
          <Suspense fallback={<PageSpinner />}>
            <Outlet />
          </Suspense>
        </HeaderSearchProvider>
      </SidebarInset>
    </SidebarProvider>
  );
}
