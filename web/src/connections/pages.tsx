// The connection, form, webhook, import and export pages in the route table; until they
// are built they show the not-found page.

export {
  NotFoundPage as FormSuccessPage,
  NotFoundPage as ConnectionInvitePage,
  NotFoundPage as FormsSettingsPage,
  NotFoundPage as ImportsPage,
  NotFoundPage as ExportsPage,
  NotFoundPage as OxelConnectPage,
  NotFoundPage as OxelConnectDetailPage,
  NotFoundPage as WebhooksPage,
} from "../core/NotFoundPage";
