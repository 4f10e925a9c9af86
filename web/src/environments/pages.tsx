// The environment pages and views in the route table; until they are built they show
// the not-found page.

export {
  NotFoundPage as TemplateGalleryPage,
  NotFoundPage as TemplateDetailPage,
  NotFoundPage as EnvironmentsPage,
  NotFoundPage as TrashPage,
  NotFoundPage as FolderPage,
  NotFoundPage as KanbanPage,
  NotFoundPage as CalendarViewPage,
  NotFoundPage as GalleryViewPage,
  NotFoundPage as TimelineViewPage,
  NotFoundPage as ListViewPage,
  NotFoundPage as ChartsViewPage,
  NotFoundPage as DataGridPage,
} from "../core/NotFoundPage";
