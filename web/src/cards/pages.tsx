// The task pages in the route table; until they are built they show the not-found page.

export {
  NotFoundPage as MyTasksListPage,
  NotFoundPage as MyTasksCalendarPage,
  NotFoundPage as MyTasksRecurringPage,
  NotFoundPage as TaskPage,
} from "../core/NotFoundPage";
