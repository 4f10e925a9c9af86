// The environments' pages in the route table: the view kinds, each with its page loader.

export { KANBAN_VIEW, VIEW_KINDS, type ViewKind } from "./views/viewPages";
