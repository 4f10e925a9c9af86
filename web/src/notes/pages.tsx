// The notes page in the route table; until it is built it shows the not-found page.

export { NotFoundPage as NotesPage } from "../core/NotFoundPage";
