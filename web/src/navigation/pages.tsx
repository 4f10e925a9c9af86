// The navigation shell's layouts and pages in the route table.

export { SidebarLayout } from "./frame/SidebarLayout";
export { HomeLoadingPage } from "./home/HomeLoadingPage";
export { HomePage } from "./home/HomePage";
export { EnterprisesLayout } from "./layouts/EnterprisesLayout";
export { MainLayout } from "./layouts/MainLayout";
export { HelpPage } from "./help/HelpPage";
export { NotificationsPage } from "./inbox/NotificationsPage";
