// The user's task lists, for other areas: the first page of a filtered list and its open-task count.

export { myTasksFirstPageQuery, openTaskCount, type MyTasksFilter } from "./myTasks/myTasksQuery";
