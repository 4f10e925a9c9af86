// A page of the route table that is not built yet shows the not-found page. It is loaded
// lazily, as its own module, like the page that will take its place.

export { NotFoundPage as NotBuiltPage } from "../core/NotFoundPage";
