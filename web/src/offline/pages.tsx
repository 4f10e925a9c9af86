// The uploads page in the route table; until it is built it shows the not-found page.

export { NotFoundPage as UploadsPage } from "../core/NotFoundPage";
